// Orvandel - tests/screen/ListGeometry_test.cc

#include "screen/ListGeometry.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Checks the computed place and size of list boxes against literal numbers, with no terminal
// involved. Expected values are positional, so their order must match the struct; the helper
// compares field by field and goes on after a mismatch, so one run shows every wrong field with
// its label. A separate test ties the info box to the list above it.
struct Expect {
  int lines, cols, top, left, pageLines, width;
};

void check(const BoxGeometry& g, const Expect& e, const char* what) {
  EXPECT_EQ(g.lines, e.lines) << what;
  EXPECT_EQ(g.cols, e.cols) << what;
  EXPECT_EQ(g.top, e.top) << what;
  EXPECT_EQ(g.left, e.left) << what;
  EXPECT_EQ(g.pageLines, e.pageLines) << what;
  EXPECT_EQ(g.width, e.width) << what;
}

}  // namespace

TEST(ListGeometryTest, BoxesOnAnEightyByTwentyFourScreen) {
  check(startListBox(24, 80, 64), {9, 64, 9, 8, 6, 62}, "packet list");
  check(startListBox(24, 80, 28), {9, 28, 9, 26, 6, 26}, "file list");
  // With info the list gives up three lines, not four, since the four-line info box shares one
  // border row: 2 + 13 - 1 = 14.
  check(areaListBox(24, 80, true), {13, 76, 2, 2, 10, 74}, "area list with info");
  check(areaListBox(24, 80, false), {16, 76, 2, 2, 13, 74}, "area list without info");
  check(areaInfoBox(areaListBox(24, 80, true)), {4, 76, 14, 2, 0, 74}, "info box");
  check(littleAreaBox(24, 80), {19, 38, 2, 21, 16, 34}, "area chooser");
  check(addressbookBox(24, 80), {19, 76, 2, 2, 12, 74}, "address book");
}

TEST(ListGeometryTest, InfoBoxJoinsTheAreaListOnItsBottomBorder) {
  for (int lines : {24, 25, 50}) {
    BoxGeometry list = areaListBox(lines, 80, true);
    BoxGeometry info = areaInfoBox(list);
    EXPECT_EQ(info.top, list.top + list.lines - 1) << lines;
    EXPECT_EQ(info.top + info.lines, lines - 6) << lines;  // above the help strip
  }
}

// The box takes three lines more than its rows: 3 letters give 6. Rows stay between 1 and the
// screen lines less 11, so 51 letters on 24 lines stop at 13. Full size keeps the whole screen
// whatever the count.
TEST(ListGeometryTest, LetterListBoxFollowsTheLetters) {
  struct {
    const char* what;
    int lines, cols;
    bool fullSize;
    int letters;
    Expect box;
  } cases[] = {
      {"three letters", 24, 80, false, 3, {6, 76, 2, 2, 3, 74}},
      {"many letters", 24, 80, false, 51, {16, 76, 2, 2, 13, 74}},
      {"exactly a page", 24, 80, false, 13, {16, 76, 2, 2, 13, 74}},
      {"no letters keeps a row", 24, 80, false, 0, {4, 76, 2, 2, 1, 74}},
      {"full size, three letters", 24, 80, true, 3, {24, 80, 0, 0, 3, 78}},
      {"full size, many letters", 24, 80, true, 51, {24, 80, 0, 0, 21, 78}},
      {"taller screen", 50, 132, false, 100, {42, 128, 2, 2, 39, 126}},
  };
  for (const auto& c : cases)
    check(letterListBox(c.lines, c.cols, c.fullSize, c.letters), c.box, c.what);
}
