// Orvandel - tests/screen/ListWindow_test.cc

#include "screen/ListWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

namespace {

// Items "item 0" ... in a box of `rows` rows; records the rows it draws.
class NumberList : public ListWindow {
 public:
  // The page size is set here, not in open(), so movement can be tested without a frame or a
  // terminal.
  NumberList(int items, int rows) : items_(items) { pageLines_ = rows; }
  int itemCount() override { return items_; }
  void drawLine(int row) override {
    // Recorded before the frame check, so a list that was never opened still shows which rows it
    // was asked to draw.
    drawn.push_back(row);
    if (!frame_) return;
    // Rows past the last item get nine blanks, as wide as "item " plus the four-column number, so
    // they overwrite an older item text.
    if (top_ + row < items_)
      frame_->format("item %-4d", top_ + row);
    else
      frame_->format("%-9s", "");
    frame_->putLine(row, lineColor(row, colors[ColorKey::PacketList]));
  }
  Action handleKey(int key) override {
    otherKeys.push_back(key);
    return Action();
  }
  // The frame must exist before draw(), or drawLine() would record the rows and put nothing in
  // them.
  void open() override {
    frame_ = std::make_unique<ListFrame>(pageLines_ + 3, 14, 2, 2,
                                         colors[ColorKey::PacketListBorder], nullptr, 0, 3, 2, 3);
    frame_->stage(true);
    resetDrawn();
    draw();
  }
  void close() override { frame_.reset(); }
  // Sets the view directly, with no range check and no drawing; the caller must pass a cursor that
  // lies inside the page.
  void place(int top, int cursor) {
    top_ = top;
    cursor_ = cursor;
  }
  // Needs an open list, as it reads the cells back from the frame.
  std::string row(int r) const { return frame_->list.textAt(r, 0, 9); }
  Attr rowColor(int r) const { return frame_->list.cellAt(r, 0) & ~ATTR_CHARTEXT; }

  int items_;
  // Grows in call order and keeps repeats, so a test clears it before the step it wants to
  // measure.
  std::vector<int> drawn;
  std::vector<int> otherKeys;
};

// The lists are never opened, so only the numbers are tested. End on 10 items with 4 rows gives
// cursor 9 and top 10 - 4 = 6; Page Up then takes 4 from both, giving 2 and 5.
TEST(ListWindowTest, MovementKeepsTheViewAroundTheCursor) {
  struct {
    const char* what;
    int items, rows, top, cursor;
    bool pageScroll;
    std::vector<int> keys;
    int expectTop, expectCursor;
  } cases[] = {
      {"End", 10, 4, 0, 0, false, {KEY_END}, 6, 9},
      {"End, Page Up", 10, 4, 0, 0, false, {KEY_END, KEY_PPAGE}, 2, 5},
      {"Page Down at the end", 10, 4, 6, 9, false, {KEY_NPAGE}, 6, 9},
      {"Space is Page Down", 10, 4, 0, 1, false, {' '}, 4, 5},
      {"short list: Page Down", 3, 4, 0, 0, false, {KEY_NPAGE}, 0, 2},
      {"short list: End, Up", 3, 4, 0, 0, false, {KEY_END, KEY_UP}, 0, 1},
      {"paged Down turns a page", 10, 4, 0, 3, true, {KEY_DOWN}, 4, 4},
      {"paged Down, Up turns back", 10, 4, 0, 3, true, {KEY_DOWN, KEY_UP}, 0, 3},
      {"unpaged Down scrolls one line", 10, 4, 0, 3, false, {KEY_DOWN}, 1, 4},
      {"Up at the top", 10, 4, 0, 0, false, {KEY_UP}, 0, 0},
      {"Home", 10, 4, 6, 8, false, {KEY_HOME}, 0, 0},
      {"empty list", 0, 4, 0, 0, false, {KEY_DOWN, KEY_END, KEY_NPAGE}, 0, 0},
  };
  for (const auto& c : cases) {
    NumberList list(c.items, c.rows);
    list.place(c.top, c.cursor);
    list.setPageScroll(c.pageScroll);
    for (int key : c.keys) list.processKey(key);
    EXPECT_EQ(list.top(), c.expectTop) << c.what;
    EXPECT_EQ(list.cursor(), c.expectCursor) << c.what;
  }
}

TEST(ListWindowTest, OtherKeysGoToTheList) {
  NumberList list(10, 4);
  list.processKey('K');
  list.processKey(KEY_LEFT);
  EXPECT_EQ(list.otherKeys, (std::vector<int>{'K', KEY_LEFT}));
  EXPECT_TRUE(list.drawn.empty());
}

// The item count stays 10 here. Top 6 shows the last page (6 + 4 = 10), so view and cursor both
// step back by one; top 2 still has items below the page, so nothing moves.
TEST(ListWindowTest, AfterRemoval) {
  NumberList list(10, 4);
  list.place(6, 8);
  list.afterRemoval();
  EXPECT_EQ(list.top(), 5);
  EXPECT_EQ(list.cursor(), 7);
  list.place(2, 3);
  list.afterRemoval();
  EXPECT_EQ(list.top(), 2);
  EXPECT_EQ(list.cursor(), 3);
}

class ListDrawTest : public testing::Test {
 protected:
  TestTerminal terminal;
  // Lists opened in these tests draw on the screen, so a test stops here if it did not start.
  void SetUp() override { ASSERT_TRUE(terminal.screen().started()); }
};

TEST_F(ListDrawTest, RedrawsOnlyTheRowsThatChange) {
  const Attr normal = colors[ColorKey::PacketList];
  const Attr bar = Screen::highlight(normal, ATTR_STANDOUT);
  NumberList list(10, 4);
  list.open();
  EXPECT_EQ(list.drawn, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list.row(0), "item 0   ");
  EXPECT_EQ(list.rowColor(0), bar);

  list.drawn.clear();
  list.processKey(KEY_DOWN);  // inside the view: the old and the new cursor row
  EXPECT_EQ(list.drawn, (std::vector<int>{0, 1}));
  EXPECT_EQ(list.rowColor(0), normal);
  EXPECT_EQ(list.rowColor(1), bar);

  list.drawn.clear();
  list.processKey(KEY_END);  // a jump: the whole page
  EXPECT_EQ(list.drawn, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list.row(3), "item 9   ");

  list.drawn.clear();
  list.processKey(KEY_PPAGE);  // top 6 -> 2, cursor 5
  EXPECT_EQ(list.drawn, (std::vector<int>{0, 1, 2, 3}));

  list.drawn.clear();
  for (int i = 0; i < 4; ++i) list.processKey(KEY_UP);  // the last one scrolls a line
  EXPECT_EQ(list.top(), 1);
  // From cursor 5 and top 2, three steps redraw the old and the new row: 3 2, 2 1, 1 0. The fourth
  // scrolls to top 1 and draws just row 1, which loses the bar, and row 0, which gains it.
  EXPECT_EQ(list.drawn, (std::vector<int>{3, 2, 2, 1, 1, 0, 1, 0}));
  // Rows 2 and 3 were not redrawn by the last step, so their correct text shows that the scroll
  // moved the existing lines.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(list.row(r), "item " + std::to_string(1 + r) + "   ");
  EXPECT_EQ(list.rowColor(0), bar);
  EXPECT_EQ(list.rowColor(1), normal);
}

TEST_F(ListDrawTest, EmptyListDrawsEveryRow) {
  NumberList list(0, 4);
  list.open();
  EXPECT_EQ(list.drawn, (std::vector<int>{0, 1, 2, 3}));
}

// Unlike the empty list, which draws all four rows, a list with two items leaves rows 2 and 3
// undrawn when it opens.
TEST_F(ListDrawTest, ShortListStopsAfterTheLastItem) {
  NumberList list(2, 4);
  list.open();
  EXPECT_EQ(list.drawn, (std::vector<int>{0, 1}));
}

}  // namespace
