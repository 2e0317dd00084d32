// Orvandel - auxiliary/KeyHelp.cc
// The lines of the key help boxes and their layout in columns.

#include "auxiliary/KeyHelp.h"

#include <algorithm>

namespace orv {

// A line with a key never comes out empty, since ": " is added in any case, so only gaps act as
// separators in keyHelpColumns. For example, K with "Kill letter" gives " K: Kill letter".
std::string keyHelpText(const KeyHelpLine& line) {
  if (!line.key) return std::string();
  // The blank stands where a control key has its "^", so that the letters of " E" and "^E" line
  // up.
  std::string text = line.key[0] == '^' ? "" : " ";
  text += line.key;
  text += ": ";
  text += line.description ? line.description : "";
  return text;
}

// Works in three steps: cut the lines into groups, lay them out at full height to learn the
// smallest number of columns, then try lower heights until one needs no more columns than that.
std::vector<std::vector<std::string>> keyHelpColumns(const std::vector<std::string>& lines,
                                                     int maxRows) {
  if (maxRows < 1) return {};
  // The groups: runs of lines between gaps.
  std::vector<std::vector<std::string>> groups(1);
  for (const std::string& line : lines) {
    if (line.empty()) {
      // A gap at the start or right after another gap opens no second empty group, so doubled gaps
      // leave no hole in the box.
      if (!groups.back().empty()) groups.emplace_back();
    } else {
      groups.back().push_back(line);
    }
  }
  // Removes the group that a gap at the end opened. With no lines at all no group is left, and the
  // result is one empty column.
  if (groups.back().empty()) groups.pop_back();
  const int total = static_cast<int>(lines.size());
  // Lays the groups out in columns of at most rows lines; a group longer
  // than a column is split.
  auto layout = [&](int rows) {
    std::vector<std::vector<std::string>> columns(1);
    for (const std::vector<std::string>& group : groups) {
      // Valid only until the emplace_back below, which may move the columns; that is why the size
      // is taken first and the loop asks for columns.back() again.
      std::vector<std::string>& column = columns.back();
      const int used = static_cast<int>(column.size());
      const int size = static_cast<int>(group.size());
      // A group that follows another also needs a line for the gap: with 4 lines used, a group of
      // 5 needs 10 rows.
      const bool fits = used == 0 ? size <= rows : used + 1 + size <= rows;
      if (!fits && used > 0) columns.emplace_back();
      for (const std::string& line : group) {
        std::vector<std::string>* current = &columns.back();
        // Reached with a full column only while a group longer than rows is being split; the rest
        // goes on in the next column without a gap.
        if (static_cast<int>(current->size()) >= rows) {
          columns.emplace_back();
          current = &columns.back();
        }
        // Compares addresses, not texts, so a later line with the same text as the first one
        // doesn't get a gap before it.
        if (&line == &group.front() && !current->empty()) current->push_back(std::string());
        current->push_back(line);
      }
    }
    return columns;
  };
  // The fewest columns, then the shortest columns for that many.
  const int fewest = static_cast<int>(layout(maxRows).size());
  // Starts at the average height, rounded up. The 16 lines of the Files table with maxRows 12 need
  // 2 columns, so the search starts at 8; 8 and 9 rows give 3 columns, and 10 rows give 2, of 10
  // and 5 lines.
  for (int rows = std::min(maxRows, std::max(1, (total + fewest - 1) / fewest)); rows < maxRows;
       ++rows) {
    std::vector<std::vector<std::string>> columns = layout(rows);
    if (static_cast<int>(columns.size()) <= fewest) return columns;
  }
  // Reached when no lower height kept to the fewest columns, or when the average was already
  // maxRows.
  return layout(maxRows);
}

}  // namespace orv
