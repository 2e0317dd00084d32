// Orvandel - tests/auxiliary/AnsiViewer_test.cc
// The ANSI viewer on a test terminal: the page in its colours, the colour
// pairs put back on close, scrolling and the replay that a key stops.

#include "auxiliary/AnsiViewer.h"

#include <gtest/gtest.h>

#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "status/DisplayCharset.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

namespace {

class AnsiViewerTest : public testing::Test {
 protected:
  TestTerminal terminal;
  DisplayCharset charset;
  AnsiViewer viewer{charset};
  void SetUp() override { ASSERT_TRUE(terminal.screen().started()); }

  std::pair<int, int> colorsOf(int pair) {
    int f = -2, b = -2;
    Screen::pairColors(pair, f, b);
    return {f, b};
  }
};

TEST_F(AnsiViewerTest, PageInItsColoursAndPairsRestored) {
  viewer.setContent("\x1b[1;33;44mAB\x1b[0m \x1b[30;40mhid\x1b[47;37mw\r\n\x01hidden\r\nnext",
                    "Art", false);
  viewer.open();
  Window& body = *viewer.bodyWindow();
  EXPECT_EQ(body.textAt(0, 0, 7), "AB hidw");
  EXPECT_EQ(body.cellAt(0, 0), 'A' | colorPair(COLOR_NUM_YELLOW * 8 + COLOR_NUM_BLUE) | ATTR_BOLD);
  EXPECT_EQ(body.cellAt(0, 2), ' ' | colorPair(COLOR_NUM_WHITE * 8 + COLOR_NUM_BLACK));
  EXPECT_EQ(body.textAt(1, 0, 4), "next");  // the control line is hidden

  int spare = viewer.sparePair();
  ASSERT_GT(spare, 0);
  EXPECT_NE(spare, pairOf(colors[ColorKey::LetterBottomline]));
  EXPECT_EQ(pairOf(body.cellAt(0, 3)), spare);
  EXPECT_EQ(colorsOf(spare), std::make_pair(int(COLOR_NUM_BLACK), int(COLOR_NUM_BLACK)));
  EXPECT_EQ(colorsOf(63), std::make_pair(int(COLOR_NUM_WHITE), int(COLOR_NUM_WHITE)));
  EXPECT_EQ(pairOf(body.cellAt(0, 6)), 63);
  EXPECT_EQ(viewer.statusWindow()->textAt(0, 0, 15), " ANSI View: Art");

  viewer.close();
  EXPECT_FALSE(viewer.isOpen());
  EXPECT_EQ(colorsOf(spare), std::make_pair(spare / 8, spare % 8));
  EXPECT_EQ(colorsOf(63), std::make_pair(int(COLOR_NUM_BLACK), int(COLOR_NUM_BLACK)));
}

TEST_F(AnsiViewerTest, Scrolling) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "row " + std::to_string(i) + "\r\n";
  viewer.setContent(text, "Long", false);
  viewer.open();
  const int rows = Screen::lines() - 2;
  const int n = viewer.lineCount();  // the row after the last CR LF holds nothing
  ASSERT_EQ(n, 60);
  struct {
    int key;
    int top;
  } steps[] = {
      {KEY_DOWN, 1},         {KEY_UP, 0},           {KEY_UP, 0},
      {' ', rows},           {KEY_NPAGE, n - rows},  // at most the last page
      {KEY_NPAGE, n - rows}, {' ', n - rows},       {KEY_PPAGE, n - 2 * rows},
      {KEY_PPAGE, 0},        {KEY_END, n - rows},   {KEY_DOWN, n - rows},
      {KEY_HOME, 0},
  };
  for (const auto& s : steps) {
    viewer.handleKey(s.key);
    EXPECT_EQ(viewer.topLine(), s.top) << "key " << s.key;
    EXPECT_EQ(viewer.bodyWindow()->textAt(0, 0, 7),
              ("row " + std::to_string(s.top + 1) + "   ").substr(0, 7));
  }
  viewer.close();
}

TEST_F(AnsiViewerTest, AKeyStopsTheReplay) {
  viewer.setContent(std::string(500, 'x'), "Replay", false);
  viewer.open();
  terminal.type("ab");
  viewer.handleKey('V');  // stops at the first key and does not wait for another
  EXPECT_EQ(viewer.statusWindow()->textAt(0, 0, 18), " ANSI View: Replay");
  Window probe(1, 1, 0, 0, 0);
  EXPECT_TRUE(probe.keyPressed());  // the second key is still waiting
  viewer.close();
}

TEST_F(AnsiViewerTest, Latin1Title) {
  viewer.setContent("caf\xE9", "Caf\xE9", true);
  viewer.open();
  EXPECT_EQ(viewer.bodyWindow()->textAt(0, 0, 4), "caf\x82");
  EXPECT_EQ(viewer.statusWindow()->textAt(0, 12, 4), "Caf\x82");
  viewer.close();
}

}  // namespace
