// Orvandel - lists/LetterLine.h
// The layout of one row of the letter list: status marks, number, sender,
// recipient and subject, or, in the reply and personal areas, the letter's
// own area instead of the number.

#pragma once

#include <cstdint>
#include <string>

#include "screen/ColorKey.h"

namespace orv {

struct LetterColumns {
  int width;    // characters in a line
  int subject;  // subject column (u)
  int to;       // recipient column (v)
  int from;     // sender column (w)

  // The columns on a screen of cols columns: the line is cols - 6 wide, or
  // cols - 2 for the full-size list, and the rest is shared out between
  // subject (half), recipient and sender.
  static LetterColumns forScreen(int cols, bool fullSize);
  // First line column of the subject.
  int subjectStart() const { return 13 + from + to; }
};

// "M" marked, "~" replied, "*" read, blanks otherwise.
std::string letterMarks(uint32_t status);

// An ordinary area's row: marks, number (6 columns, right-aligned), sender,
// recipient and subject, cut and padded to their columns. With utf8 the
// texts are UTF-8, cut and padded by display width: the columns stay where
// they are and no character is split.
std::string letterLine(const LetterColumns& c, const std::string& marks, int number,
                       const std::string& from, const std::string& to, const std::string& subject,
                       bool utf8 = false);
// A row of the reply or personal area: marks, the letter's area title, the
// recipient (reply area) or sender (personal area), subject.
std::string letterAreaLine(const LetterColumns& c, const std::string& marks,
                           const std::string& areaTitle, const std::string& name,
                           const std::string& subject, bool utf8 = false);
// The column headings: "Msg#", "From", "To", "Subject"; or with the area
// column "Area", then "To" in the reply area or "From" otherwise, "Subject".
std::string letterHeading(const LetterColumns& c, bool areaColumn, bool replyArea);
// Box column of the sort mark "( )": 3 for number order, else just after
// the word "Subject" of the heading.
int letterSortMarkColumn(const LetterColumns& c, bool byNumber);
// The sort mark of an order of the letter list (0 subject, 1 number, 2
// thread, 3 date, 4 sender): its box column and the character between the
// brackets (a down arrow, a right arrow for the thread order); column -1
// for the date order, which has no column of its own.
struct SortMark {
  int column;
  int glyph;
};
SortMark letterSortMark(const LetterColumns& c, int order);
// The subject of a reply at level depth of its thread: indented by two
// blanks a level, at most so far that half the subject column is left.
std::string threadIndent(const LetterColumns& c, int depth);

// The colour of a row, later rules winning: unread; from the user; to the
// user; read.
ColorKey letterColor(bool read, bool fromUser, bool toUser);

}  // namespace orv
