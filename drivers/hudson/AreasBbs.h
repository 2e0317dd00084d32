// Orvandel - drivers/hudson/AreasBbs.h
// The areas.bbs list that names the boards of a Hudson message base.

#pragma once

#include <string>
#include <vector>

namespace orv {

struct AreasBbsEntry {
  int board;         // 1-200
  std::string name;  // one word of at most 49 characters, or "unavailable"
};

// Reads one line (line end removed): true with the entry for a line that
// begins with a board number 1-200. Empty lines, lines beginning with ';',
// lines without a number and boards out of range give false.
bool parseAreasBbsLine(const std::string& line, AreasBbsEntry& out);

// Reads the whole file; false when it cannot be opened. Lines for a board
// that an earlier line named already are left out.
bool readAreasBbs(const std::string& path, std::vector<AreasBbsEntry>& out);

}  // namespace orv
