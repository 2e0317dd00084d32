// Orvandel - tests/lists/LetterLine_test.cc

#include "lists/LetterLine.h"

#include <gtest/gtest.h>

#include "core/Utf8.h"

using namespace orv;

// Checks how a row of the letter list is laid out, marked and coloured. LetterColumns::forScreen
// turns a screen width into column widths, and the row, heading and sort mark functions all place
// their text by those widths, so a heading stays above its column. The expected strings are cut at
// fixed offsets: at 80 columns, 3 marks, 6 places of number, 2 blanks, From 16, a blank, To 15, a
// blank and Subject 30 make 74.
TEST(LetterLineTest, ColumnsShareTheScreenWidth) {
  // The line is cols - 6 wide, or cols - 2 at full size. Marks, number and blanks take 13 of it
  // and the names and subject share the rest: at 81 columns 75 - 13 = 62 = 16 + 15 + 31, so the
  // column gained over 80 goes to the subject.
  struct {
    int cols;
    bool fullSize;
    int width, subject, to, from;
  } cases[] = {
      {80, false, 74, 30, 15, 16},
      {80, true, 78, 32, 16, 17},
      {81, false, 75, 31, 15, 16},
      {132, false, 126, 56, 28, 29},
  };
  for (const auto& c : cases) {
    LetterColumns cols = LetterColumns::forScreen(c.cols, c.fullSize);
    EXPECT_EQ(cols.width, c.width) << c.cols;
    EXPECT_EQ(cols.subject, c.subject) << c.cols;
    EXPECT_EQ(cols.to, c.to) << c.cols;
    EXPECT_EQ(cols.from, c.from) << c.cols;
    // Both layouts fill the line exactly.
    EXPECT_EQ(letterLine(cols, "   ", 1, "", "", "").size(), static_cast<size_t>(c.width));
    EXPECT_EQ(letterAreaLine(cols, "   ", "", "", "").size(), static_cast<size_t>(c.width));
  }
}

TEST(LetterLineTest, OrdinaryRowAtEightyColumns) {
  LetterColumns c = LetterColumns::forScreen(80, false);
  // Each text is longer than its column and must be cut there, or it would push the later columns
  // to the right.
  std::string line = letterLine(c, letterMarks(0x0101), 4711, "A sender whose name is long",
                                "Recipient name that overflows", std::string(40, 's'));
  ASSERT_EQ(line.size(), 74u);
  EXPECT_EQ(line.substr(0, 3), "M *");
  EXPECT_EQ(line.substr(3, 6), "  4711");
  EXPECT_EQ(line.substr(9, 2), "  ");
  EXPECT_EQ(line.substr(11, 16), "A sender whose n");
  EXPECT_EQ(line[27], ' ');
  EXPECT_EQ(line.substr(28, 15), "Recipient name ");
  EXPECT_EQ(line[43], ' ');
  EXPECT_EQ(line.substr(44, 30), std::string(30, 's'));

  // Short values are filled with blanks, the number on its left and the texts on their right, so
  // the line keeps its full width.
  std::string shortLine = letterLine(c, "   ", 7, "Al", "Bo", "Hi");
  EXPECT_EQ(shortLine.substr(3, 6), "     7");
  EXPECT_EQ(shortLine.substr(11, 16), "Al              ");
  EXPECT_EQ(shortLine.substr(44), "Hi" + std::string(28, ' '));
}

TEST(LetterLineTest, AreaColumnRowAtEightyColumns) {
  LetterColumns c = LetterColumns::forScreen(80, false);
  // The area starts at offset 4, in place of the number, and the name moves to 27: 4 + 22 + 1 + 16
  // + 1 + 30 = 74. The subject stays at 44, as in the ordinary row.
  std::string line = letterAreaLine(c, "   ", "Local chat about everything", "Somebody", "Subject");
  ASSERT_EQ(line.size(), 74u);
  EXPECT_EQ(line.substr(4, 22), "Local chat about every");
  EXPECT_EQ(line.substr(27, 16), "Somebody        ");
  EXPECT_EQ(line.substr(44, 7), "Subject");
}

// UTF-8 fields take their columns by display width: every column starts
// where it does for classic letters, no character is split.
TEST(LetterLineTest, Utf8FieldsKeepTheColumns) {
  LetterColumns c = LetterColumns::forScreen(80, false);
  const std::string ue = "\xC3\xBC", wide = "\xE6\x97\xA5";
  std::string from = "J" + ue + "rgen M" + ue + "ller", subject;
  for (int i = 0; i < 20; ++i) subject += wide;       // 40 columns
  std::string to = "ab" + std::string(14, 'x') + ue;  // 17 columns: one too many
  std::string line = letterLine(c, "  *", 12, from, to, subject, true);
  EXPECT_EQ(utf8Columns(line), 74);
  EXPECT_EQ(utf8Cut(line, 11), "  *    12  ");
  // The name has 15 bytes but 13 columns, so three blanks fill its 16; padding by bytes would add
  // only one.
  EXPECT_EQ(utf8Cut(line, 27).substr(utf8Cut(line, 11).size()), from + "   ");
  EXPECT_EQ(utf8Cut(line, 43).substr(utf8Cut(line, 28).size()), "ab" + std::string(13, 'x'));
  EXPECT_EQ(line.substr(utf8Cut(line, 44).size()), subject.substr(0, 15 * 3)) << "30 columns";
  // A wide character at the edge of its column leaves a blank there.
  std::string odd = "a" + wide + wide + wide + wide + wide + wide + wide + wide;  // 17 columns
  std::string row = letterAreaLine(c, "   ", odd, odd, "s", true);
  EXPECT_EQ(utf8Columns(row), 74);
  EXPECT_EQ(utf8Cut(row, 27).substr(utf8Cut(row, 4).size()), utf8FitLeft(odd, 22) + " ");
  EXPECT_EQ(utf8Cut(odd, 16), "a" + wide + wide + wide + wide + wide + wide + wide);
  // Cutting at 16 stops after 15 columns, since the next character would end at 17; fitting adds
  // the missing blank.
  EXPECT_EQ(utf8FitLeft(odd, 16), utf8Cut(odd, 15) + " ");
}

TEST(LetterLineTest, MarksShowMarkedRepliedRead) {
  // Each mark has its own place, so an absent one leaves a blank. 0x0100 and 0x0800 each give the
  // M, and 0x0004 shows nothing.
  struct {
    uint32_t status;
    const char* marks;
  } cases[] = {
      {0, "   "},      {0x0001, "  *"}, {0x0002, " ~ "}, {0x0100, "M  "},
      {0x0800, "M  "}, {0x0004, "   "}, {0x0F03, "M~*"},
  };
  for (const auto& c : cases) EXPECT_EQ(letterMarks(c.status), c.marks) << c.status;
}

TEST(LetterLineTest, HeadingsAndSortMark) {
  LetterColumns c = LetterColumns::forScreen(80, false);
  std::string ordinary = letterHeading(c, false, false);
  ASSERT_EQ(ordinary.size(), 74u);
  // Written at box column 1: "Msg#" at box column 6, covering the number.
  EXPECT_EQ(ordinary.substr(0, 11), "     Msg#  ");
  EXPECT_EQ(ordinary.substr(11, 4), "From");
  EXPECT_EQ(ordinary.substr(28, 2), "To");
  EXPECT_EQ(ordinary.substr(44, 7), "Subject");

  std::string reply = letterHeading(c, true, true);
  EXPECT_EQ(reply.substr(4, 4), "Area");
  EXPECT_EQ(reply.substr(27, 3), "To ");
  EXPECT_EQ(letterHeading(c, true, false).substr(27, 4), "From");

  // The mark stands left of the first heading here, "Msg#" beginning only at box column 6.
  EXPECT_EQ(letterSortMarkColumn(c, true), 3);
  // Box column 1 + 44 + 7: right after "Subject".
  EXPECT_EQ(letterSortMarkColumn(c, false), 52);
}

TEST(LetterLineTest, ColourRulesLaterWin) {
  struct {
    bool read, fromUser, toUser;
    ColorKey color;
  } cases[] = {
      {false, false, false, ColorKey::LetterListUnread},
      {false, true, false, ColorKey::LetterListFromUser},
      {false, true, true, ColorKey::LetterListToUser},
      {false, false, true, ColorKey::LetterListToUser},
      {true, false, true, ColorKey::LetterListRead},
      {true, true, false, ColorKey::LetterListRead},
  };
  // Read outranks both user colours, and a letter to the user outranks one from the user.
  for (const auto& c : cases)
    EXPECT_EQ(letterColor(c.read, c.fromUser, c.toUser), c.color)
        << c.read << c.fromUser << c.toUser;
}
