// Orvandel - tests/auxiliary/AnsiInterpreter_test.cc
// The ANSI interpreter: the page it builds and the replay.

#include "auxiliary/AnsiInterpreter.h"

#include <gtest/gtest.h>

#include "status/DisplayCharset.h"

using namespace orv;

namespace {

// Colour pairs are numbered foreground * 8 + background, so this is pair 56. Text takes it until a
// colour sequence changes it, and cells that are never written keep it.
constexpr Attr kBackground = colorPair(7 * 8 + 0);  // white on black
constexpr int kCols = 10;

// With eight colours each way the numbers run from 0 to 63. Black on black comes out as pair 0,
// the one the spare pair tests below are about.
Attr pair(int fg, int bg) { return colorPair(fg * 8 + bg); }

// The characters of a page line up to its length.
std::string lineText(const AnsiLine& l) {
  // Stops at length because the row is wider than its text; the blanks that fill it up would
  // otherwise show in every expected string. The mask drops colour and attributes.
  std::string s;
  for (int i = 0; i < l.length; ++i) s += static_cast<char>(l.cells[i] & ATTR_CHARTEXT);
  return s;
}

std::vector<std::string> page(const AnsiInterpreter& a) {
  std::vector<std::string> out;
  for (const AnsiLine& l : a.lines()) out.push_back(lineText(l));
  return out;
}

TEST(AnsiInterpreter, PageLayout) {
  using L = std::vector<std::string>;
  // Two cases worked through. In "cursor moves", X lands at row 2, column 3; one up and two left
  // puts Y at row 1, column 2; nine up stops at row 0, so Z goes to column 3. In "TAB", the second
  // tab goes from column 9 to stop 16, which is past the width of 10, so Y lands at column 6 of
  // the next row.
  struct {
    const char* what;
    std::string text;
    L lines;
  } cases[] = {
      {"plain lines", "ab\r\ncd", {"ab", "cd"}},
      {"writing past the width goes on in the next row", "abcdefghijkl", {"abcdefghij", "kl"}},
      {"2J starts a new page below", "ab\r\nc\r\n\x1b[2Jxy", {"ab", "c", "xy"}},
      {"2J at the start", "\x1b[2Jxy", {"xy"}},
      {"2J on an empty last line reuses it", "ab\r\n\x1b[2Jxy\r\nz", {"ab", "xy", "z"}},
      {"only 2J clears", "ab\x1b[Jc\x1b[1Jd", {"abcd"}},
      {"H puts the cursor at row;col", "\x1b[3;5HX", {"", "", "    X"}},
      {"0 counts as 1", "ab\r\ncd\x1b[0;0HX", {"Xb", "cd"}},
      {"missing parameters count as 1", "ab\x1b[HX\x1b[;2fY", {"XY"}},
      {"the column stops at the width", "\x1b[1;99HX", {"         X"}},
      {"H counts rows from the current page", "a\r\n\x1b[2J\x1b[2;3HX", {"a", "", "  X"}},
      {"cursor moves", "\x1b[2B\x1b[3CX\x1b[A\x1b[2DY\x1b[9AZ", {"   Z", "  Y", "   X"}},
      {"C stops at the last column", "\x1b[20CX", {"         X"}},
      {"save and restore", "ab\x1b[sXY\x1b[uZ", {"abZY"}},
      {"backspace", "ab\bc\b\b\bd", {"dc"}},
      {"TAB", "ab\tX\r\n123456789\tY", {"ab      X", "123456789", "      Y"}},
      {"a hidden control line", "\x01hidden\r\nvisible\r\n\x01gone\nend", {"visible", "end"}},
      {"Ctrl-A inside a line is ignored",
       "a\x01"
       "b",
       {"ab"}},
      {"bell and Ctrl-Z are ignored",
       "a\x07\x1a"
       "b",
       {"ab"}},
      {"a lone ESC shows as a backquote", "\x1bX", {"`X"}},
      {"unknown sequences are skipped", "a\x1b[?25hb\x1b[=7lc", {"abc"}},
      {"a sequence cut by the end of the text", "ab\x1b[1;3", {"ab"}},
      {"only leading digits count", "\x1b[=3;2HX", {" X"}},
  };
  for (const auto& c : cases) {
    // A new interpreter for each case, so no cursor position, colour or line carries over.
    // Comparing whole vectors also checks the number of lines: a stray empty one fails.
    AnsiInterpreter a(kCols, 24, kBackground);
    a.interpretPage(c.text);
    EXPECT_EQ(page(a), c.lines) << c.what;
  }
}

TEST(AnsiInterpreter, FarCursorMovesKeepThePageBounded) {
  // Rows far below the text, huge or overflowing parameters: the page stays
  // within its line limit and is built at once.
  const char* texts[] = {
      "\x1b[2147483647;1HX",
      "\x1b[99999999999999999999BX",
      "a\x1b[9999B\x1b[9999B\x1b[9999B\x1b[9999BX",
  };
  for (const char* text : texts) {
    AnsiInterpreter a(kCols, 24, kBackground);
    std::string big;
    // Repeating the text makes the moves add up: the last one goes down 39996 rows per copy,
    // nearly two million in all.
    for (int i = 0; i < 50; ++i) big += text;
    a.interpretPage(big);
    EXPECT_LE(a.lineCount(), AnsiInterpreter::kMaxPageLines) << text;
  }
  // Plain line feeds also lengthen the page, without any cursor sequence, so the limit has to hold
  // for them too.
  AnsiInterpreter lf(kCols, 24, kBackground);
  lf.interpretPage(std::string(3 * AnsiInterpreter::kMaxPageLines, '\n') + "X");
  EXPECT_LE(lf.lineCount(), AnsiInterpreter::kMaxPageLines);
}

TEST(AnsiInterpreter, Colours) {
  struct {
    const char* what;
    std::string text;  // the colour of its last character is checked
    Attr attribute;
  } cases[] = {
      {"text before any sequence", "x", kBackground},
      {"bold yellow on blue", "\x1b[1;33;44mx", pair(COLOR_NUM_YELLOW, COLOR_NUM_BLUE) | ATTR_BOLD},
      {"reverse of red on black", "\x1b[31m\x1b[7mx", pair(COLOR_NUM_BLACK, COLOR_NUM_RED)},
      {"blink", "\x1b[5;32mx", pair(COLOR_NUM_GREEN, COLOR_NUM_BLACK) | ATTR_BLINK},
      {"reset", "\x1b[1;31;46m\x1b[0mx", pair(COLOR_NUM_WHITE, COLOR_NUM_BLACK)},
      {"ESC[m changes nothing", "\x1b[35m\x1b[mx", pair(COLOR_NUM_MAGENTA, COLOR_NUM_BLACK)},
      {"an empty parameter counts as 1", "\x1b[;mx",
       pair(COLOR_NUM_WHITE, COLOR_NUM_BLACK) | ATTR_BOLD},
      {"unknown values are ignored", "\x1b[36;99;4mx", pair(COLOR_NUM_CYAN, COLOR_NUM_BLACK)},
      {"a backquote sequence", "`[1;34mx", pair(COLOR_NUM_BLUE, COLOR_NUM_BLACK) | ATTR_BOLD},
  };
  for (const auto& c : cases) {
    AnsiInterpreter a(kCols, 24, kBackground);
    a.interpretPage(c.text);
    const AnsiLine& l = a.lines().back();
    // An empty last line would make the index below -1, so the case ends here instead.
    ASSERT_GT(l.length, 0) << c.what;
    // Compares the whole cell, so an attribute too many fails as well as a missing one.
    EXPECT_EQ(l.cells[l.length - 1], 'x' | c.attribute) << c.what;
  }
}

TEST(AnsiInterpreter, UnwrittenCellsAreBlank) {
  AnsiInterpreter a(kCols, 24, kBackground);
  // The cursor move skips columns 0 to 2 without writing, so they keep the default background and
  // not the blue just set. The x at column 3 makes the length 4. The row has one cell more than
  // its width, and that one stays 0.
  a.interpretPage("\x1b[44m\x1b[3Cx");
  const AnsiLine& l = a.lines().at(0);
  EXPECT_EQ(l.cells.size(), kCols + 1u);
  EXPECT_EQ(l.cells[0], ' ' | kBackground);
  EXPECT_EQ(l.cells[kCols], 0u);
  EXPECT_EQ(l.length, 4);
}

TEST(AnsiInterpreter, SparePairForBlackOnBlack) {
  AnsiInterpreter a(kCols, 24, kBackground);
  a.interpretPage("\x1b[31mr\x1b[30;40mhidden\x1b[0m");
  EXPECT_TRUE(a.pairUsed(COLOR_NUM_RED * 8));
  a.markPair(1);  // taken by the status line
  // The hidden text uses pair 0. With pair 1 marked, the lowest free number is 2, and the black on
  // black cells are moved to it while the red one keeps its own pair.
  EXPECT_EQ(a.applySparePair(), 2);
  const AnsiLine& l = a.lines().at(0);
  EXPECT_EQ(l.cells[0], 'r' | pair(COLOR_NUM_RED, COLOR_NUM_BLACK));
  EXPECT_EQ(l.cells[1], 'h' | colorPair(2));

  // No cell is black on black here, so no spare is taken; 0 stands for "none".
  AnsiInterpreter none(kCols, 24, kBackground);
  none.interpretPage("\x1b[31mred only");
  EXPECT_EQ(none.applySparePair(), 0);
  EXPECT_EQ(none.sparePair(), 0);

  AnsiInterpreter full(kCols, 24, kBackground);
  full.interpretPage("\x1b[30;40mx");
  for (int p = 1; p < 64; ++p) full.markPair(p);
  EXPECT_EQ(full.applySparePair(), 0);  // no free pair: the cell keeps pair 0
  EXPECT_EQ(pairOf(full.lines().at(0).cells[0]), 0);
}

TEST(AnsiInterpreter, Latin1Text) {
  DisplayCharset pc(false);
  AnsiInterpreter a(kCols, 24, kBackground);
  a.setCharset(&pc, true);
  a.interpretPage("caf\xE9");
  // 0xE9 is e acute in Latin-1 and 0x82 is the same letter in the PC character set. With the flag
  // off, the byte passes unchanged.
  EXPECT_EQ(lineText(a.lines().at(0)), "caf\x82");
  a.setCharset(&pc, false);
  a.interpretPage("caf\xE9");
  EXPECT_EQ(lineText(a.lines().at(0)), "caf\xE9");
}

// A screen that records what the replay does.
class FakeCanvas : public AnsiCanvas {
 public:
  std::vector<std::string> log;
  int keyAfter = -1;  // puts before a key arrives; -1: never
  void clear() override { log.push_back("clear"); }
  void scrollUp(int n) override { log.push_back("scroll " + std::to_string(n)); }
  void put(int row, int col, Cell cell) override {
    // The entry leaves out colour and attributes; lastCell keeps them for the tests that need
    // them.
    log.push_back(std::to_string(row) + "," + std::to_string(col) + " " +
                  static_cast<char>(cell & ATTR_CHARTEXT));
    lastCell = cell;
    ++puts;
  }
  // Stays true once the count is reached, like a key left waiting.
  bool keyPressed() override { return keyAfter >= 0 && puts >= keyAfter; }
  int puts = 0;
  Cell lastCell = 0;
};

TEST(AnsiInterpreter, ReplayDrawsAndScrolls) {
  AnsiInterpreter a(kCols, 3, kBackground);
  FakeCanvas canvas;
  // Unlike the page, the replay is bound to the screen's 3 rows. After c, two line feeds reach row
  // 2 and the third scrolls. The move down by 9 and the jump to row 7 both stop at row 2 without
  // scrolling. The first "clear" comes from the start of the replay, the others from the form feed
  // and from 2J.
  EXPECT_TRUE(
      a.replay("a\r\nb\x0c"
               "c\r\n\r\n\r\nd\x1b[9Be\x1b[2Jf\x1b[7;1Hg",
               canvas));
  EXPECT_EQ(canvas.log,
            (std::vector<std::string>{"clear", "0,0 a", "1,0 b", "clear", "0,0 c", "scroll 1",
                                      "2,0 d", "2,1 e", "clear", "0,0 f", "2,0 g"}));
}

TEST(AnsiInterpreter, AKeyStopsTheReplay) {
  AnsiInterpreter a(kCols, 24, kBackground);
  FakeCanvas canvas;
  canvas.keyAfter = 3;
  EXPECT_FALSE(a.replay("abcdefgh", canvas));
  EXPECT_EQ(canvas.puts, 3);
  canvas.keyAfter = -1;
  // The canvas counts across replays, so without this reset the total below would be 11.
  canvas.puts = 0;
  EXPECT_TRUE(a.replay("abcdefgh", canvas));  // a new replay starts afresh
  EXPECT_EQ(canvas.puts, 8);
}

TEST(AnsiInterpreter, ReplayUsesTheSparePair) {
  AnsiInterpreter a(kCols, 24, kBackground);
  // The spare pair is chosen from the page, so the page has to be built and applySparePair called
  // before the replay can use it.
  a.interpretPage("\x1b[30;40mx");
  int spare = a.applySparePair();
  ASSERT_EQ(spare, 1);
  FakeCanvas canvas;
  a.replay("\x1b[30;40mx", canvas);
  EXPECT_EQ(canvas.lastCell, 'x' | colorPair(spare));
  // Black on black reversed is still black on black, so it needs the spare pair too.
  a.replay("\x1b[7;30;40mx", canvas);
  EXPECT_EQ(canvas.lastCell, 'x' | colorPair(spare));
  // The replay marks nothing: the page's pairs stay as they were.
  a.replay("\x1b[35;42mx", canvas);
  EXPECT_FALSE(a.pairUsed(COLOR_NUM_MAGENTA * 8 + COLOR_NUM_GREEN));
}

}  // namespace
