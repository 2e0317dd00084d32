// Orvandel - lists/LetterLine.cc

#include "lists/LetterLine.h"

#include "screen/TextFields.h"
#include "status/StatusStore.h"

namespace orv {

// Lays out the text of the letter list's rows, their heading and the place of the sort mark.
// forScreen shares out the widths, and both kinds of row add 13 columns to them and start the
// subject at subjectStart, so one set of columns serves either. On 80 columns without the full
// size, rest is 61: subject 30, recipient 15, sender 16, in a line of 74.
LetterColumns LetterColumns::forScreen(int cols, bool fullSize) {
  const int extra = fullSize ? 4 : 0;
  const int rest = cols + extra - 19;
  LetterColumns c;
  c.width = fullSize ? cols - 2 : cols - 6;
  c.subject = rest / 2;
  c.to = (rest - c.subject) / 2;
  c.from = rest - c.subject - c.to;
  return c;
}

// Each mark has its own place: a letter marked and read gives "M *".
std::string letterMarks(uint32_t status) {
  std::string marks = "   ";
  if (status & STATUS_MARKED) marks[0] = 'M';
  if (status & STATUS_REPLIED) marks[1] = '~';
  if (status & STATUS_READ) marks[2] = '*';
  return marks;
}

std::string letterLine(const LetterColumns& c, const std::string& marks, int number,
                       const std::string& from, const std::string& to, const std::string& subject,
                       bool utf8) {
  std::string line = fitLeft(marks, 3) + fitRight(std::to_string(number), 6) + " ";
  line += " " + fitLeft(from, c.from, utf8);
  line += " " + fitLeft(to, c.to, utf8);
  line += " " + fitLeft(subject, c.subject, utf8);
  return line;
}

std::string letterAreaLine(const LetterColumns& c, const std::string& marks,
                           const std::string& areaTitle, const std::string& name,
                           const std::string& subject, bool utf8) {
  std::string line = fitLeft(marks, 3);
  // The 6 and the 1 added here use up the seven columns of the number, so the subject starts where
  // letterLine puts it.
  line += " " + fitLeft(areaTitle, c.from + 6, utf8);
  line += " " + fitLeft(name, c.to + 1, utf8);
  line += " " + fitLeft(subject, c.subject, utf8);
  return line;
}

std::string letterHeading(const LetterColumns& c, bool areaColumn, bool replyArea) {
  if (areaColumn) return letterAreaLine(c, "   ", "Area", replyArea ? "To" : "From", "Subject");
  std::string line = letterLine(c, "   ", 0, "From", "To", "Subject");
  // The number 0 stands in column 8, the last of these four, and is overwritten.
  line.replace(5, 4, "Msg#");
  return line;
}

int letterSortMarkColumn(const LetterColumns& c, bool byNumber) {
  return byNumber ? 3 : 1 + c.subjectStart() + 7;
}

SortMark letterSortMark(const LetterColumns& c, int order) {
  switch (order) {
    case 1: return {3, 0x19};
    case 2: return {1 + c.subjectStart() + 7, 0x1A};
    case 3: return {-1, 0};
    // The sender starts at box column 12, so the mark follows the word From at 16.
    case 4: return {1 + 11 + 4, 0x19};
    default: return {1 + c.subjectStart() + 7, 0x19};
  }
}

std::string threadIndent(const LetterColumns& c, int depth) {
  // With a subject column of 30 the limit is 15: depth 3 gives 6 blanks, depth 8 gives 15 instead
  // of 16.
  const int most = c.subject / 2;
  int blanks = depth * 2;
  if (blanks > most) blanks = most;
  return std::string(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
}

ColorKey letterColor(bool read, bool fromUser, bool toUser) {
  if (read) return ColorKey::LetterListRead;
  if (toUser) return ColorKey::LetterListToUser;
  if (fromUser) return ColorKey::LetterListFromUser;
  return ColorKey::LetterListUnread;
}

}  // namespace orv
