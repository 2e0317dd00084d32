// Orvandel - letters/BodyLines.h
// The lines of a laid-out letter as they are written into a file: quoted
// for a reply, or plain for a forward and a saved letter.

#pragma once

#include <string>
#include <vector>

#include "letters/TextLine.h"

namespace orv {

// The text of lines, one line feed after each, a leading 0x01 shown as '@'
// (dropped before an '@': the line shows as it was written).
// Quoting: only the quotable lines, each as " <initials>> <line>". Not
// quoting: every line; a line that is not quotable (signature, tear or
// origin line) and has '-' or '*' as its second character gets '!' there, so
// that the copy is no tear or origin line of its own.
std::string bodyLinesText(const std::vector<TextLine>& lines, bool quote,
                          const std::string& initials);

}  // namespace orv
