// Orvandel - auxiliary/KeyHelp.h
// The layout of a key help box (F1 or ? on the list screens, ? or F1 in the
// letter viewer): one line a key, in groups that an empty line separates.
// The keys themselves are those of the screen's row (screen/ScreenTable.h).

#pragma once

#include <string>
#include <vector>

#include "screen/ScreenTable.h"

namespace orv {

// A line as the box writes it: the key (one blank before it unless it is a
// control key written "^X"), ": " and the description; a gap is empty.
std::string keyHelpText(const KeyHelpLine& line);

// The lines split into columns of at most maxRows lines each, as few
// columns as will do and the columns as even as groups allow: a group stays
// whole in one column when it fits, and no column begins with a gap. Empty
// when maxRows < 1.
std::vector<std::vector<std::string>> keyHelpColumns(const std::vector<std::string>& lines,
                                                     int maxRows);

}  // namespace orv
