// Orvandel - net/OwnFile.h
// Reading the small files of the user that the transfers need (the BBS
// list, ~/.netrc, the fetch history) as the reader reads its own files: a
// regular file only, never waiting on the open, and no more than a bound.

#pragma once

#include <string>

namespace orv {

// The longest BBS list or .netrc read.
constexpr long kOwnFileLimit = 1 << 20;

// Replaces *out with the content of the file at path. False when it is not
// there, not a regular file, larger than kOwnFileLimit or cannot be read;
// *missing (when not null) tells the first of these, *reason (when not null)
// what kept another from being read.
bool readOwnFile(const std::string& path, std::string* out, bool* missing = nullptr,
                 std::string* reason = nullptr);

}  // namespace orv
