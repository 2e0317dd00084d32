// Orvandel - screen/Screen.cc
// Terminal start and end, colour pairs and the attribute rules.

#include "screen/Screen.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <unistd.h>

#include "screen/CursesCell.h"
#include "screen/Handover.h"

namespace orv {

// Starts and ends the curses terminal and turns the program's colour numbers into curses pairs and
// attributes. Both constructors lead to start, which opens the terminal and then defines the pairs
// from settings kept file-wide, so that restorePair can define them again later. attributeOf and
// highlight rely on the same numbering, foreground * 8 + background, with pair 63 set aside for
// black on black. The assertions stop the build if the Attr constants differ from those of curses.
static_assert(sizeof(attr_t) == sizeof(Attr), "attributes must fit");
static_assert(A_STANDOUT == ATTR_STANDOUT && A_REVERSE == ATTR_REVERSE && A_BOLD == ATTR_BOLD &&
                  A_BLINK == ATTR_BLINK && A_ALTCHARSET == ATTR_ALTCHARSET &&
                  A_COLOR == ATTR_COLOR && A_CHARTEXT == ATTR_CHARTEXT,
              "screen/Attr.h must match curses");
static_assert(NCURSES_BITS(5, 0) == colorPair(5), "pair layout must match curses");

namespace {

SCREEN* gScreen = nullptr;
bool gUnicode = false;
int gInputDescriptor = -1;  // where the keys come from
bool gLatin1 = false;
bool gTransparency = false;  // as initColorPairs was last called
int gMainBackground = 0;     // background colour number of MainBackground

// The curses colour constant of each colour number.
const short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

Attr pairAttr(int foreground, int background) { return colorPair(foreground * 8 + background); }

}  // namespace

Screen::Screen(bool transparency, std::uint32_t background, bool consoleLatin1) {
  // Without a terminal on both ends there is nobody to show a screen to.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;
  start(transparency, background, consoleLatin1, nullptr, stdout, stdin);
}

Screen::Screen(bool transparency, std::uint32_t background, bool consoleLatin1,
               const char* terminalType, std::FILE* out, std::FILE* in) {
  out_ = out;
  in_ = in;
  start(transparency, background, consoleLatin1, terminalType, out, in);
}

void Screen::start(bool transparency, std::uint32_t background, bool consoleLatin1,
                   const char* terminalType, std::FILE* out, std::FILE* in) {
  // The terminal's character set comes from the user's locale; dates and
  // numbers written into packets and shown in letters keep their fixed
  // English forms whatever the locale says.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_TIME, "C");
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_COLLATE, "C");
  const char* codeset = nl_langinfo(CODESET);
  gUnicode = codeset && std::strcmp(codeset, "UTF-8") == 0;
  gLatin1 = consoleLatin1;
  set_escdelay(25);
  gScreen = newterm(terminalType, out, in);
  // started_ stays false here, so the destructor leaves curses alone.
  if (!gScreen) return;
  gInputDescriptor = fileno(in ? in : stdin);
  set_term(gScreen);
  set_escdelay(25);
  started_ = true;
  wrefresh(stdscr);
  start_color();
  // Must come before initColorPairs: the colour -1 it may use is valid only after this call.
  if (transparency) use_default_colors();
  initColorPairs(transparency, background);
  raw();
  noecho();
  // Without newline translation Enter arrives as carriage return and can be told from Ctrl-J.
  nonl();
  intrflush(stdscr, FALSE);
}

Screen::~Screen() {
  if (!started_) return;
  // Needs curses still running, so it precedes endwin; delscreen frees the screen last.
  clearScreen();
  endwin();
  delscreen(gScreen);
  gScreen = nullptr;
}

void Screen::initColorPairs(bool transparency, std::uint32_t background) {
  gTransparency = transparency;
  gMainBackground = background & 7;
  for (int p = 1; p < 64; ++p) restorePair(p);
}

void Screen::restorePair(int pair) {
  if (pair <= 0 || pair > 63) return;
  if (pair == 63) {
    definePair(63, COLOR_NUM_BLACK, COLOR_NUM_BLACK);
    return;
  }
  int f = pair / 8, b = pair % 8;
  // With transparency and main background 1 (blue), pair 57 (7 * 8 + 1) gets background -1, while
  // pair 58 keeps green.
  definePair(pair, f, gTransparency && b == gMainBackground ? -1 : b);
}

bool Screen::pairColors(int pair, int& foreground, int& background) {
  if (pair <= 0 || pair > 63 || pair >= COLOR_PAIRS) return false;
  short f = 0, b = 0;
  if (pair_content(static_cast<short>(pair), &f, &b) == ERR) return false;
  // Searches kCursesColor backwards; the default colour -1 matches no entry and so comes back as
  // -1.
  auto number = [](short c) {
    for (int i = 0; i < 8; ++i)
      if (kCursesColor[i] == c) return i;
    return -1;
  };
  foreground = number(f);
  background = number(b);
  return true;
}

void Screen::definePair(int pair, int foreground, int background) {
  // A terminal with fewer than 64 pairs skips the higher ones silently.
  if (pair <= 0 || pair >= COLOR_PAIRS) return;
  short f = foreground < 0 ? -1 : kCursesColor[foreground & 7];
  short b = background < 0 ? -1 : kCursesColor[background & 7];
  init_pair(static_cast<short>(pair), f, b);
}

void Screen::clearScreen() {
  werase(stdscr);
  touchwin(stdscr);
  wrefresh(stdscr);
}

void Screen::update() { doupdate(); }

void Screen::repaint() { clearok(curscr, TRUE); }

void Screen::beep() { ::beep(); }

void Screen::bell() { ::beep(); }

void Screen::enableMouse() {
  mousemask(BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
}

void Screen::placeCursor(int row, int col) {
  cursorRow_ = row;
  cursorCol_ = col;
  wmove(stdscr, row, col);
  wrefresh(stdscr);
}

void Screen::suspend() { handOverTerminal(cursorRow_, cursorCol_); }

void Screen::resume() { takeBackTerminal(); }

Attr Screen::attributeOf(std::uint32_t value) {
  // Bits 0-2 hold the background, bits 3-5 the foreground, and the rest pass through as
  // attributes: 15 is blue (1) on white (7), pair 15.
  int f = (value >> 3) & 7;
  int b = value & 7;
  Attr a = value & ~std::uint32_t{63};
  // Black on black would compute to pair 0, which curses keeps for the default colours, so it uses
  // 63. White on white, whose number 63 is thereby taken, goes without a pair.
  if (f == COLOR_NUM_BLACK && b == COLOR_NUM_BLACK) return a | colorPair(63);
  if (f == COLOR_NUM_WHITE && b == COLOR_NUM_WHITE) return a;
  return a | pairAttr(f, b);
}

Attr Screen::highlight(Attr attribute, Attr mode) {
  if (!(mode & ATTR_STANDOUT)) return attribute;
  int p = pairOf(attribute);
  int f = p / 8;
  int b = p % 8;
  Attr bold = attribute & ATTR_BOLD;
  if (p == 63) return attribute ^ ATTR_BOLD;
  // A bar on a white background turns black instead: blue on white (15) becomes blue on black (8),
  // and black on white (7) becomes white on black (56).
  if (b == COLOR_NUM_WHITE)
    return bold | pairAttr(f == COLOR_NUM_BLACK ? COLOR_NUM_WHITE : f, COLOR_NUM_BLACK);
  if (bold) return pairAttr(COLOR_NUM_BLACK, COLOR_NUM_WHITE);
  // The old background becomes the text colour on white: yellow on blue (49) gives blue on white
  // (15). From a black background the text is black and bold.
  return (b == COLOR_NUM_BLACK ? ATTR_BOLD : 0) | pairAttr(b, COLOR_NUM_WHITE);
}

int Screen::lines() { return LINES; }
int Screen::inputDescriptor() { return gInputDescriptor; }
int Screen::cols() { return COLS; }
bool Screen::unicode() { return gUnicode; }
bool Screen::consoleLatin1() { return gLatin1; }

Cell Screen::cellAt(int row, int col) {
  if (row < 0 || col < 0 || row >= LINES || col >= COLS) return 0;
  return readCell(curscr, row, col);
}

}  // namespace orv
