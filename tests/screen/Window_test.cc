// Orvandel - tests/screen/Window_test.cc

#include "screen/Window.h"

#include <gtest/gtest.h>

#include "core/Utf8.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/ShadowWindow.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

namespace {

class WindowTest : public testing::Test {
 protected:
  TestTerminal terminal;
  void SetUp() override { ASSERT_TRUE(terminal.screen().started()); }
};

TEST_F(WindowTest, PutStringClipsAtTheEdgeAndTheBorder) {
  Window w(5, 20, 2, 2, colors[ColorKey::MainBackground]);
  w.putString(1, 15, "abcdefgh");
  EXPECT_EQ(w.textAt(1, 15), "abcde");
  w.putString(2, 0, "0123456789", 4);
  EXPECT_EQ(w.textAt(2, 0, 6), "0123  ");
  w.drawBorder();
  w.putString(3, 3, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(w.textAt(3, 3, 16), "ABCDEFGHIJKLMNOP");  // 16 characters, then the border
  EXPECT_EQ(w.cellAt(3, 19) & ATTR_CHARTEXT, 0xB3u);
  w.putString(9, 0, "outside");  // ignored
  w.putString(-1, 0, "outside");
  w.clearToEnd(3, 5);
  EXPECT_EQ(w.textAt(3, 3, 17), std::string("AB") + std::string(14, ' ') + "\xB3");
}

TEST_F(WindowTest, FrameWithTitle) {
  Window w(4, 30, 0, 0, colors[ColorKey::ServiceListBorder]);
  w.drawFrame(colors[ColorKey::ServiceListBorder], "Services",
              colors[ColorKey::ServiceListTopText]);
  EXPECT_EQ(w.textAt(0, 0, 14), "\xDA\xC4\xB4Services\xC3\xC4\xC4");
  EXPECT_EQ(w.cellAt(0, 29) & ATTR_CHARTEXT, 0xBFu);
  EXPECT_EQ(w.cellAt(3, 0) & ATTR_CHARTEXT, 0xC0u);
  EXPECT_EQ(w.cellAt(1, 0) & ~ATTR_CHARTEXT, colors[ColorKey::ServiceListBorder]);
  EXPECT_EQ(w.cellAt(0, 3) & ~ATTR_CHARTEXT, colors[ColorKey::ServiceListTopText]);
  EXPECT_TRUE(w.bordered());
  // A UTF-8 title: the closing T-piece after its display width.
  Window u(4, 30, 5, 0, colors[ColorKey::ServiceListBorder]);
  u.drawFrame(colors[ColorKey::ServiceListBorder], "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xBC",
              colors[ColorKey::ServiceListTopText], true);
  EXPECT_EQ(u.utf8At(0, 0, 11),
            "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\xA4\xE6\x97\xA5\xE6\x9C\xAC \xC3\xBC"
            "\xE2\x94\x9C\xE2\x94\x80");
  EXPECT_EQ(u.cellAt(0, 9) & ~ATTR_CHARTEXT, colors[ColorKey::ServiceListBorder]);
}

TEST_F(WindowTest, BytesAreCodePage437Glyphs) {
  Window w(2, 40, 0, 0, ' ' | colors[ColorKey::MainBackground]);
  const std::string bytes = "\x01\x19\x82\xB0\xC4\xE1\xFE\x7F";
  w.putString(0, 0, bytes);  // control codes stay glyphs
  EXPECT_EQ(w.textAt(0, 0, static_cast<int>(bytes.size())), bytes);
  Window shaded(1, 3, 5, 5, 0xB0 | colors[ColorKey::MainBackground]);
  EXPECT_EQ(shaded.textAt(0), "\xB0\xB0\xB0");
  EXPECT_EQ(shaded.cellAt(0, 2) & ~ATTR_CHARTEXT, colors[ColorKey::MainBackground]);
}

TEST(WindowLatin1Test, Latin1ConsoleShowsLatin1) {
  TestTerminal terminal(true);
  ASSERT_TRUE(terminal.screen().started());
  Window w(1, 10, 0, 0, colors[ColorKey::MainBackground]);
  w.putString(0, 0, "\xE9\xC4\xFF");
  EXPECT_EQ(w.textAt(0, 0, 3), "\xE9\xC4\xFF");
}

TEST(WindowPlainLocaleTest, WithoutUnicodeControlCodesNeverReachTheTerminal) {
  TestTerminal terminal(false, "xterm-256color", "C");
  ASSERT_TRUE(terminal.screen().started());
  ASSERT_FALSE(Screen::unicode());
  Window w(3, 10, 0, 0, colors[ColorKey::MainBackground]);
  w.drawBorder();
  w.putString(1, 1, "a\x1b\x07\x82z");
  EXPECT_EQ(w.textAt(1, 1, 5), "a???z");
  EXPECT_TRUE(w.cellAt(0, 0) & ATTR_ALTCHARSET);  // the curses line characters
}

TEST_F(WindowTest, Utf8TextIsLaidOutByDisplayWidth) {
  struct {
    const char* name;
    std::string text;
    int maxColumns;
    int columns;        // what putUtf8 reports
    std::string shown;  // utf8At over the columns written
  } cases[] = {
      {"accented letters",
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       -1, 5,
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"wide characters",
       "\xE6\x97\xA5\xE6\x9C\xAC"
       "x",
       -1, 5,
       "\xE6\x97\xA5\xE6\x9C\xAC"
       "x"},
      {"a wide character that would cross the limit is left out", "ab\xE6\x97\xA5", 3, 2, "ab"},
      {"a combining mark stays with its letter",
       "e\xCC\x81"
       "x",
       -1, 2,
       "e\xCC\x81"
       "x"},
      {"a mark with nothing before it stands on a blank",
       "\xCC\x81"
       "x",
       -1, 2,
       " \xCC\x81"
       "x"},
      {"emoji", "\xF0\x9F\x98\x80!", -1, 3, "\xF0\x9F\x98\x80!"},
      {"invalid bytes",
       "a\xFF\xC3"
       "b",
       -1, 4,
       "a\xEF\xBF\xBD\xEF\xBF\xBD"
       "b"},
      {"control codes as glyphs",
       "\x01"
       "a",
       -1, 2,
       "\xE2\x98\xBA"
       "a"},
      {"the right edge", std::string(18, 'x') + "\xE6\x97\xA5\xE6\x97\xA5", -1, 20,
       std::string(18, 'x') + "\xE6\x97\xA5"},
  };
  for (const auto& c : cases) {
    Window w(1, 20, 0, 0, colors[ColorKey::MainBackground]);
    EXPECT_EQ(w.putUtf8(0, 0, c.text, c.maxColumns), c.columns) << c.name;
    EXPECT_EQ(w.utf8At(0, 0, c.columns), c.shown) << c.name;
    if (c.columns < 20) {
      EXPECT_EQ(w.cellAt(0, c.columns) & ATTR_CHARTEXT, ' ') << c.name << ": nothing after it";
    }
  }
  // Read back as console bytes: a character outside the set is a '?' in
  // each of its columns, never a blank or a zero.
  Window w(3, 20, 0, 0, colors[ColorKey::MainBackground]);
  w.putUtf8(0, 0, "\xE6\x97\xA5\xC3\xA9\xE2\x9C\x93");
  EXPECT_EQ(w.textAt(0, 0, 5), "??\x82? ");
  // A bordered window keeps its border.
  w.drawBorder();
  EXPECT_EQ(w.putUtf8(1, 17, "\xE6\x97\xA5\xE6\x97\xA5"), 2);
  EXPECT_EQ(w.cellAt(1, 19) & ATTR_CHARTEXT, 0xB3u);
}

TEST_F(WindowTest, BidiAndInvisibleFormatCharactersNeverReachTheTerminal) {
  const std::string mark = "\xEF\xBF\xBD";  // what a bidi control shows as
  struct {
    const char* name;
    std::string text;
    int columns;
    std::string shown;
  } cases[] = {
      {"a right-to-left override in an attachment name", "a\xE2\x80\xAEtxt.exe", 9,
       "a" + mark + "txt.exe"},
      {"embeddings, isolates and marks",
       "\xE2\x80\xAA\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C", 6,
       mark + mark + "x" + mark + mark + mark},
      {"a bidi control right after a combining letter",
       "e\xCC\x81\xE2\x80\xAE"
       "x",
       3, "e\xCC\x81" + mark + "x"},
      {"zero widths and the byte-order mark are dropped",
       "a\xE2\x80\x8B"
       "b\xEF\xBB\xBF"
       "c\xE2\x81\xA0"
       "d",
       4, "abcd"},
      {"tag characters are dropped", "x\xF3\xA0\x80\x81\xF3\xA0\x81\xA1y", 2, "xy"},
      {"a joiner between letters is dropped",
       "a\xE2\x80\x8D"
       "b",
       2, "ab"},
      {"a joiner between emoji stays", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", 4,
       "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"},
      {"an invisible character with nothing before it stands as a blank",
       "\xE2\x80\x8B"
       "x",
       2, " x"},
  };
  for (const auto& c : cases) {
    Window w(1, 20, 0, 0, colors[ColorKey::MainBackground]);
    EXPECT_EQ(w.putUtf8(0, 0, c.text), c.columns) << c.name;
    EXPECT_EQ(w.utf8At(0, 0, c.columns), c.shown) << c.name;
    EXPECT_EQ(utf8Columns(c.text), c.columns) << c.name << ": laid out as drawn";
  }
}

TEST(WindowPlainLocaleTest, Utf8TextWithoutUnicodeIsShownInTheConsoleSet) {
  TestTerminal terminal(false, "xterm-256color", "C");
  ASSERT_TRUE(terminal.screen().started());
  Window w(1, 20, 0, 0, colors[ColorKey::MainBackground]);
  // Code page 437 has no CJK character and no check mark; its e acute
  // cannot show in the C locale either, so all three read as '?'.
  EXPECT_EQ(w.putUtf8(0, 0, "a\xE6\x97\xA5\xC3\xA9\xE2\x9C\x93z", 4), 4);
  EXPECT_EQ(w.textAt(0, 0, 5), "a??? ");
}

TEST_F(WindowTest, KeysAreTranslated) {
  Window keys(1, 1, 1, 1, colors[ColorKey::MainBackground]);
  struct {
    const char* bytes;
    int key;
  } cases[] = {
      {"\x7f", KEY_BACKSPACE},
      {"\x08", 8},
      {"\x1b"
       "d",
       keyCode(Key::AltD)},
      {"\x1bQ", keyCode(Key::AltQ)},
      {"\x1bx", keyCode(Key::AltX)},
      {"\x1bOP", KEY_F(1)},
      {"\x1bOB", KEY_DOWN},
      {"\x1b[6~", KEY_NPAGE},
      {"\xc3\xa9", 0x82},
      {"\xe2\x96\x91", 0xB0},
      {"q", 'q'},
      {"\r", 13},
      {"\x1b"
       "a"
       "z",
       'z'},  // an Alt combination that means nothing is dropped
      {"\xe4\xb8\x80"
       "k",
       'k'},  // so is a character code page 437 does not have
  };
  for (const auto& c : cases) {
    terminal.type(c.bytes);
    EXPECT_EQ(keys.getKey(), c.key) << "bytes of key " << c.key;
  }
  terminal.type("\x1b");
  EXPECT_EQ(keys.getKey(), keyCode(Key::Escape));  // nothing follows: a plain Escape
}

// The cursor rests at the newest mark of a window that exists: a box that
// goes gives the mark back to the screen below it.
TEST_F(WindowTest, TheCursorMarkOfAWindowThatGoesGivesWayToTheOneBefore) {
  int row = -1, col = -1;
  Window list(10, 30, 2, 4, colors[ColorKey::MainBackground]);
  list.markCursor(3, 0);
  ASSERT_TRUE(Window::cursorMark(row, col));
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 4);
  {
    ShadowWindow box(5, 20, 6, 10, colors[ColorKey::WarningText], nullptr, 0);
    box.markCursor(4, 7);
    ASSERT_TRUE(Window::cursorMark(row, col));
    EXPECT_EQ(row, 10);
    EXPECT_EQ(col, 17);
    list.markCursor(4, 0);  // the list below moves: its mark is the newest
    ASSERT_TRUE(Window::cursorMark(row, col));
    EXPECT_EQ(row, 6);
    box.markCursor(1, 1);
  }
  ASSERT_TRUE(Window::cursorMark(row, col));
  EXPECT_EQ(row, 6);  // the list's own mark, as it was moved last
  EXPECT_EQ(col, 4);
}

TEST(ShadowSizeTest, CutAtTheScreenEdge) {
  struct {
    int lines, cols, top, left, rightMargin;
    ShadowSize expected;
  } cases[] = {
      {7, 30, 8, 25, 3, {7, 30}},   // room enough
      {7, 30, 8, 50, 3, {7, 27}},   // left + cols may reach COLS - 3 = 77
      {7, 78, 8, 1, 2, {7, 77}},    // a box as wide as the screen less two columns
      {7, 30, 18, 25, 3, {4, 30}},  // top + lines may reach LINES - 2 = 22
      {3, 10, 23, 75, 3, {0, 2}},
  };
  for (const auto& c : cases) {
    ShadowSize s = shadowSize(c.lines, c.cols, c.top, c.left, c.rightMargin, 24, 80);
    EXPECT_EQ(s.lines, c.expected.lines) << c.top << "," << c.left;
    EXPECT_EQ(s.cols, c.expected.cols) << c.top << "," << c.left;
  }
}

TEST_F(WindowTest, ShadowRedrawsWhatIsBesideAndBelowInTheShadowColour) {
  const Attr background = colors[ColorKey::MainBackground];
  const Attr shadow = colors[ColorKey::Shadow];
  Window back(0, 0, 0, 0, 0xB0 | background);
  back.putString(9, 10, "below the box");
  back.putString(6, 20, "XY");
  back.stage();
  terminal.screen().update();
  ShadowWindow box(4, 10, 5, 10, colors[ColorKey::WarningText], nullptr, 0);
  ASSERT_EQ(box.shadowLines(), 4);
  ASSERT_EQ(box.shadowCols(), 10);
  box.stage();
  terminal.screen().update();
  struct {
    int row, col;
    Cell shown;
  } cells[] = {
      {9, 10, 'b' | background},  // left of the shadow
      {9, 12, 'l' | shadow},      // the bottom row, from two columns right of the box
      {9, 21, 'o' | shadow},
      {9, 22, 'x' | background},
      {6, 20, 'X' | shadow},  // the two columns right of the box, from its second row
      {6, 21, 'Y' | shadow},
      {5, 20, 0xB0 | background},
      {5, 10, 0xDA | colors[ColorKey::WarningText]},  // the box with its frame
  };
  for (const auto& c : cells)
    EXPECT_EQ(Screen::cellAt(c.row, c.col), c.shown) << c.row << "," << c.col;
}

TEST_F(WindowTest, ShadowKeepsWideCharactersWholeOrBlanksTheirHalves) {
  const Attr background = colors[ColorKey::MainBackground];
  Window back(0, 0, 0, 0, ' ' | background);
  // Row 6: a wide character whose first half lies under the box (column
  // 19) and one that fills both right-hand shadow columns (22-23 less the
  // two of the shadow offset: screen columns 20-21). Row 9: the bottom row
  // of the shadow from column 12 on, with wide characters inside it and
  // one crossing its right end (column 21).
  back.putUtf8(6, 19, "\xE6\x97\xA5");  // columns 19-20
  back.putUtf8(7, 20, "\xE6\x9C\xAC");  // columns 20-21
  back.putUtf8(9, 12,
               "\xE8\xAA\x9E"
               "ab");                   // columns 12-13, 14, 15
  back.putUtf8(9, 21, "\xE6\x96\x87");  // columns 21-22
  back.stage();
  terminal.screen().update();
  ShadowWindow box(4, 10, 5, 10, colors[ColorKey::WarningText], nullptr, 0);
  box.stage();
  terminal.screen().update();
  const Attr shadow = colors[ColorKey::Shadow];
  EXPECT_EQ(Screen::cellAt(6, 20), ' ' | shadow) << "the half of a wide character";
  EXPECT_EQ(Screen::cellAt(7, 20), '?' | shadow) << "a whole wide character stays";
  EXPECT_EQ(Screen::cellAt(7, 21), '?' | shadow);
  EXPECT_EQ(Screen::cellAt(9, 12), '?' | shadow);
  EXPECT_EQ(Screen::cellAt(9, 14), 'a' | shadow);
  EXPECT_EQ(Screen::cellAt(9, 21), ' ' | shadow) << "cut by the shadow's end";
  EXPECT_EQ(box.utf8At(0, 0, 1), "\xE2\x94\x8C");
}

TEST_F(WindowTest, NarrowedShadowKeepsTheBoxWidth) {
  ShadowWindow wide(5, 20, 5, 59, colors[ColorKey::WarningText], nullptr, 0);
  EXPECT_EQ(wide.cols(), 20);
  EXPECT_EQ(wide.shadowCols(), 18);
  EXPECT_EQ(wide.shadowLines(), 5);
}

}  // namespace
