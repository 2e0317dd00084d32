// Orvandel - core/SafeName.h
// File names made from packet data (BBS identifiers, base names, area
// numbers) may hold any byte; these keep such a name inside its directory.

#pragma once

#include <string>

namespace orv {

// name as one plain path component: every '/' and NUL byte becomes '_', a
// leading '.' becomes '_' (so neither "." nor ".." nor a hidden name can
// result), and an empty name becomes "_".
std::string safeFileName(const std::string& name);

// The name a file that came with a letter is saved under: the last part of
// the name it came with (after its last '/' or '\\'), every control
// character and DEL as '_', leading dots as '_'; "attachment" when nothing
// of it is left but '_' and blanks.
std::string attachmentFileName(const std::string& name);

}  // namespace orv
