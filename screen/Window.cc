// Orvandel - screen/Window.cc
// Windows on curses: byte text shown through the console glyph tables,
// borders and frames, staged output and key reading.

#include "screen/Window.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cwctype>
#include <vector>

#include "config/RunCommand.h"
#include "core/Glyphs.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"
#include "platform/Signals.h"
#include "screen/CursesCell.h"
#include "screen/Keys.h"
#include "screen/Mouse.h"
#include "screen/ResizeListener.h"
#include "screen/Screen.h"

namespace orv {

static_assert(KEY_DOWN == 258 && KEY_BACKSPACE == 263 && KEY_NPAGE == 338 && KEY_END == 360 &&
                  KEY_F(1) == 265,
              "screen/Keys.h must match curses");

namespace {

// The glyph of a byte of the program's text.
wchar_t textGlyph(unsigned char b) {
  return Screen::consoleLatin1() ? latin1Glyph(b) : cp437Glyph(b);
}

// Line-drawing and shading bytes of the screen's own drawing (frames,
// separators, the background) are code page 437 on every console.
wchar_t drawingGlyph(unsigned char b) { return cp437Glyph(b); }

// The curses line character for a code page 437 drawing byte, for terminals
// without Unicode; 0 when there is none.
chtype acsOf(unsigned char b) {
  switch (b) {
    case 0xB3: return ACS_VLINE;
    case 0xC4: return ACS_HLINE;
    case 0xDA: return ACS_ULCORNER;
    case 0xBF: return ACS_URCORNER;
    case 0xC0: return ACS_LLCORNER;
    case 0xD9: return ACS_LRCORNER;
    case 0xB4: return ACS_RTEE;
    case 0xC3: return ACS_LTEE;
    case 0xC1: return ACS_BTEE;
    case 0xC2: return ACS_TTEE;
    case 0xC5: return ACS_PLUS;
    case 0xB0: return ACS_CKBOARD;
    case 0xB1:
    case 0xB2: return ACS_BOARD;
    case 0xDB: return ACS_BLOCK;
    default: return 0;
  }
}

// A byte as a narrow curses character: itself when the locale can show it,
// else a question mark (a control code must never reach the terminal raw).
chtype narrowChar(unsigned char b, bool drawing) {
  if (drawing)
    if (chtype acs = acsOf(b)) return acs;
  wint_t w = btowc(b);
  if (b < 0x20 || b == 0x7F || w == WEOF || !iswprint(w)) return b == 0 ? ' ' : '?';
  return b;
}

// Writes one cell; drawing selects the drawing glyphs over the text glyphs.
void addCell(WINDOW* w, int row, int col, Cell cell, bool drawing = false) {
  unsigned char b = cell & ATTR_CHARTEXT;
  Attr a = cell & ~ATTR_CHARTEXT;
  if (Screen::unicode() && !(a & ATTR_ALTCHARSET)) {
    cchar_t cc = wideCell(drawing ? drawingGlyph(b) : textGlyph(b), a);
    mvwadd_wch(w, row, col, &cc);
  } else if (a & ATTR_ALTCHARSET) {
    mvwaddch(w, row, col, cell);
  } else {
    mvwaddch(w, row, col, narrowChar(b, drawing) | a);
  }
}

// The glyph that stands for the first character of a display character of
// UTF-8 text.
wchar_t utf8Glyph(char32_t ch, bool valid) {
  if (!valid || (ch >= 0x80 && ch < 0xA0)) return static_cast<wchar_t>(kReplacementCharacter);
  if (ch < 0x20 || ch == 0x7F) return cp437Glyph(static_cast<unsigned char>(ch));
  return static_cast<wchar_t>(ch);
}

// The mark a bidi control shows as: it never reaches the terminal itself.
constexpr wchar_t kBidiMark = static_cast<wchar_t>(kReplacementCharacter);

// The display character of UTF-8 text that starts at text[at] (ending at
// end) as the characters of one curses cell: the character and up to
// CCHARW_MAX - 1 combining marks; a mark with nothing before it stands on a
// blank. Characters the locale cannot print show as U+FFFD. A bidi control
// shows as kBidiMark; the invisible format characters are left out, but for
// a U+200D between two emoji.
void clusterGlyphs(const std::string& text, std::size_t at, std::size_t end,
                   wchar_t (&glyphs)[CCHARW_MAX + 1]) {
  int n = 0;
  char32_t ch = 0;
  std::size_t length = decodeUtf8(text, at, &ch);
  wchar_t first = utf8Glyph(ch, length > 0);
  if (length > 0 && isBidiControl(ch)) first = kBidiMark;
  if (!iswprint(static_cast<wint_t>(first)) && first != L' ')
    first = static_cast<wchar_t>(kReplacementCharacter);
  if (length > 0 && charColumns(ch) == 0) {
    glyphs[n++] = L' ';
    if (isInvisibleFormat(ch)) first = 0;
  }
  if (first) glyphs[n++] = first;
  char32_t last = length > 0 ? ch : 0;
  for (std::size_t i = at + (length > 0 ? length : 1); i < end && n < CCHARW_MAX;) {
    std::size_t m = decodeUtf8(text, i, &ch);
    if (m == 0) break;
    i += m;
    if (isBidiControl(ch)) continue;
    if (isInvisibleFormat(ch)) {
      // A joiner stays only where it joins two emoji.
      char32_t next = 0;
      if (ch != 0x200D || !isEmojiPart(last) || decodeUtf8(text, i, &next) == 0 ||
          !isEmojiPart(next))
        continue;
    }
    glyphs[n++] = static_cast<wchar_t>(ch);
    last = ch;
  }
  glyphs[n] = 0;
}

// Every window that exists, oldest first.
std::vector<Window*>& liveWindows() {
  static std::vector<Window*> windows;
  return windows;
}
unsigned long gNextSerial = 1;

// A place where the terminal cursor rests: row/col of a window.
struct CursorMark {
  const Window* window;
  int row;
  int col;
};
// The marks of the windows that have one, the newest last.
std::vector<CursorMark>& cursorMarks() {
  static std::vector<CursorMark> marks;
  return marks;
}
void dropMark(const Window* window) {
  std::vector<CursorMark>& marks = cursorMarks();
  marks.erase(std::remove_if(marks.begin(), marks.end(),
                             [window](const CursorMark& m) { return m.window == window; }),
              marks.end());
}
bool gCursorAtMarks = false;

ResizeListener* gResizeListener = nullptr;
int gResizeAware = 0;
Window::EndHandler gEndHandler = nullptr;
TerminalHandover* gTerminal = nullptr;
bool gInResizeListener = false;

// Tells the listener about a new terminal size; true when it laid the
// screen out again.
bool tellResize() {
  if (!gResizeListener || gInResizeListener) return false;
  gInResizeListener = true;
  bool handled = gResizeListener->terminalResized();
  gInResizeListener = false;
  return handled;
}

Attr drawingAttr(WINDOW* w) {
  attr_t a = 0;
  short pair = 0;
  wattr_get(w, &a, &pair, nullptr);
  return (a & ~A_COLOR) | colorPair(pair);
}

}  // namespace

Window::Window(int lines, int cols, int top, int left, Cell color) : serial_(gNextSerial++) {
  liveWindows().push_back(this);
  handle_ = newwin(lines, cols, top, left);
  if (!handle_) return;
  keypad(handle_, TRUE);
  hideCursor();
  fill(color);
}

Window::~Window() {
  dropMark(this);
  std::vector<Window*>& windows = liveWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
  if (handle_) delwin(handle_);
}

void Window::setResizeListener(ResizeListener* listener) { gResizeListener = listener; }

void Window::setEndHandler(EndHandler handler) { gEndHandler = handler; }

void Window::setTerminal(TerminalHandover* terminal) { gTerminal = terminal; }

TerminalHandover& Window::terminal() { return gTerminal ? *gTerminal : consoleTerminal(); }

unsigned long Window::nextSerial() { return gNextSerial; }

void Window::restageAll(const std::vector<Window*>& first, unsigned long since) {
  for (Window* w : first)
    if (w) w->restage(false);
  // A copy: nothing is made or deleted here, but the list must not be
  // walked while a window could change it.
  const std::vector<Window*> windows = liveWindows();
  for (Window* w : windows)
    if (std::find(first.begin(), first.end(), w) == first.end()) w->restage(w->serial_ >= since);
}

void Window::restageBetween(unsigned long since, unsigned long until) {
  const std::vector<Window*> windows = liveWindows();
  for (Window* w : windows)
    if (w->serial_ >= since && w->serial_ < until) w->restage(true);
}

Window::ResizeAware::ResizeAware() { ++gResizeAware; }
Window::ResizeAware::~ResizeAware() { --gResizeAware; }
bool Window::resizeAware() { return gResizeAware > 0; }

void Window::restage(bool fitIn) {
  if (!handle_) return;
  if (fitIn) moveInside();
  touchwin(handle_);
  wnoutrefresh(handle_);
}

bool Window::moveInside() {
  if (!handle_) return false;
  const int top = std::max(0, std::min(this->top(), LINES - lines()));
  const int left = std::max(0, std::min(this->left(), COLS - cols()));
  if (top == this->top() && left == this->left()) return false;
  return mvwin(handle_, top, left) == OK;
}

int Window::lines() const { return handle_ ? getmaxy(handle_) : 0; }
int Window::cols() const { return handle_ ? getmaxx(handle_) : 0; }
int Window::top() const { return handle_ ? getbegy(handle_) : 0; }
int Window::left() const { return handle_ ? getbegx(handle_) : 0; }
int Window::rightEdge() const { return cols() - (bordered_ ? 1 : 0); }

void Window::fill(Cell color) {
  if (!handle_) return;
  unsigned char ch = color & ATTR_CHARTEXT;
  Attr a = color & ~ATTR_CHARTEXT;
  if (ch == 0) ch = ' ';
  wbkgdset(handle_, ' ');
  int n = cols();
  if (Screen::unicode()) {
    cchar_t blank = wideCell(L' ', 0);
    wbkgrndset(handle_, &blank);
    std::vector<cchar_t> row(n, wideCell(drawingGlyph(ch), a));
    for (int r = 0; r < lines(); ++r) mvwadd_wchnstr(handle_, r, 0, row.data(), n);
  } else {
    std::vector<chtype> row(n, narrowChar(ch, true) | a);
    for (int r = 0; r < lines(); ++r) mvwaddchnstr(handle_, r, 0, row.data(), n);
  }
  setColor(a);
}

void Window::setColor(Attr attribute) {
  if (handle_) wattrset(handle_, static_cast<int>(attribute & ~ATTR_CHARTEXT));
}

void Window::putCell(int row, int col, Cell cell) {
  if (!handle_ || row < 0 || col < 0 || row >= lines() || col >= cols()) return;
  addCell(handle_, row, col, cell);
}

void Window::putChar(int row, int col, int ch) {
  putCell(row, col, static_cast<Cell>(ch) & ATTR_CHARTEXT);
}

void Window::putCells(int row, int col, const Cell* cells, int count) {
  if (!handle_ || row < 0 || col < 0 || row >= lines()) return;
  int y, x;
  getyx(handle_, y, x);
  // Stored cells carry their own colours: the drawing attribute must not
  // mix in, so it is switched off while they are written.
  const Attr saved = drawingAttr(handle_);
  wattrset(handle_, 0);
  for (int i = 0; i < count && col + i < cols() && cells[i] != 0; ++i)
    addCell(handle_, row, col + i, cells[i]);
  wattrset(handle_, static_cast<int>(saved));
  wmove(handle_, y, x);
}

void Window::putString(int row, int col, const char* text, int maxLength) {
  if (!handle_ || !text || row < 0 || row >= lines() || col < 0) return;
  int limit = rightEdge();
  for (int i = 0; text[i] != '\0' && (maxLength < 0 || i < maxLength) && col + i < limit; ++i)
    addCell(handle_, row, col + i, static_cast<unsigned char>(text[i]));
}

int Window::putUtf8(int row, int col, const std::string& text, int maxColumns) {
  if (!handle_ || row < 0 || row >= lines() || col < 0) return 0;
  int limit = rightEdge();
  if (maxColumns >= 0 && col + maxColumns < limit) limit = col + maxColumns;
  if (!Screen::unicode()) {
    const std::string bytes = utf8ToCharset(text, Screen::consoleLatin1());
    const int n = std::max(0, std::min(static_cast<int>(bytes.size()), limit - col));
    putString(row, col, bytes, n);
    return n;
  }
  const Attr a = drawingAttr(handle_);
  int c = col;
  for (std::size_t i = 0; i < text.size();) {
    const int width = charColumnsAt(text, i);
    const std::size_t end = nextCharBoundary(text, i);
    if (c + width > limit) break;
    wchar_t glyphs[CCHARW_MAX + 1];
    clusterGlyphs(text, i, end, glyphs);
    cchar_t cc;
    setcchar(&cc, glyphs, a & ~(ATTR_COLOR | ATTR_CHARTEXT), static_cast<short>(pairOf(a)),
             nullptr);
    mvwadd_wch(handle_, row, c, &cc);
    c += width;
    i = end;
  }
  return c - col;
}

void Window::clearToEnd(int row, int col) {
  if (!handle_ || row < 0 || row >= lines()) return;
  for (int c = col < 0 ? 0 : col; c < rightEdge(); ++c) addCell(handle_, row, c, ' ');
}

void Window::moveCursor(int row, int col) {
  if (handle_) wmove(handle_, row, col);
}

void Window::drawSeparator(int row, int length) {
  if (!handle_ || row < 0 || row >= lines()) return;
  for (int i = 0; i < length && 1 + i < cols(); ++i) addCell(handle_, row, 1 + i, 0xC4, true);
}

void Window::drawBorder() {
  if (!handle_) return;
  Attr a = drawingAttr(handle_);
  if (Screen::unicode()) {
    cchar_t v = wideCell(0x2502, a), h = wideCell(0x2500, a);
    cchar_t tl = wideCell(0x250C, a), tr = wideCell(0x2510, a);
    cchar_t bl = wideCell(0x2514, a), br = wideCell(0x2518, a);
    wborder_set(handle_, &v, &v, &h, &h, &tl, &tr, &bl, &br);
  } else {
    wborder(handle_, ACS_VLINE | a, ACS_VLINE | a, ACS_HLINE | a, ACS_HLINE | a, ACS_ULCORNER | a,
            ACS_URCORNER | a, ACS_LLCORNER | a, ACS_LRCORNER | a);
  }
  bordered_ = true;
}

void Window::drawFrame(Attr borderColor, const char* title, Attr titleColor, bool utf8) {
  if (!handle_) return;
  setColor(borderColor);
  drawBorder();
  if (title) {
    const int n = utf8 ? utf8Columns(title) : static_cast<int>(std::strlen(title));
    if (n + 3 < cols()) addCell(handle_, 0, n + 3, 0xC3, true);
    if (2 < cols()) addCell(handle_, 0, 2, 0xB4, true);
    setColor(titleColor);
    if (utf8)
      putUtf8(0, 3, title);
    else
      putString(0, 3, title);
    setColor(borderColor);
  }
}

void Window::stage() {
  if (handle_) wnoutrefresh(handle_);
}

void Window::refresh() {
  if (handle_) wrefresh(handle_);
}

void Window::redraw() {
  if (!handle_) return;
  touchwin(handle_);
  stage();
}

void Window::scroll(int n) {
  if (!handle_ || n == 0) return;
  // The freed lines take the drawing attribute, like the rest of the list.
  wbkgdset(handle_, ' ' | (drawingAttr(handle_) & ~ATTR_CHARTEXT));
  scrollok(handle_, TRUE);
  wscrl(handle_, n);
  scrollok(handle_, FALSE);
  wbkgdset(handle_, ' ');
}

void Window::showCursor(int shape) {
  if (!handle_) return;
  showsCursor_ = true;
  leaveok(handle_, FALSE);
  curs_set(shape);
}

void Window::hideCursor() {
  if (!handle_) return;
  showsCursor_ = false;
  curs_set(0);
  leaveok(handle_, TRUE);
}

void Window::setCursorAtMarks(bool on) { gCursorAtMarks = on; }

bool Window::cursorAtMarks() { return gCursorAtMarks; }

void Window::markCursor(int row, int col) {
  dropMark(this);
  cursorMarks().push_back(CursorMark{this, row, col});
}

bool Window::fromScreen(int& row, int& col) const {
  if (!handle_) return false;
  const int r = row - top(), c = col - left();
  if (r < 0 || c < 0 || r >= lines() || c >= cols()) return false;
  row = r;
  col = c;
  return true;
}

bool Window::cursorMark(int& row, int& col) {
  const std::vector<CursorMark>& marks = cursorMarks();
  if (marks.empty()) return false;
  const CursorMark& m = marks.back();
  row = std::max(0, std::min(m.window->top() + m.row, LINES - 1));
  col = std::max(0, std::min(m.window->left() + m.col, COLS - 1));
  return true;
}

void Window::restCursorAtMark() const {
  int row = 0, col = 0;
  if (!gCursorAtMarks || showsCursor_ || !cursorMark(row, col)) return;
  // The cursor is placed on the terminal's image of the screen, so that no
  // window's contents are copied again.
  curs_set(1);
  setsyx(row, col);
  doupdate();
}

bool Window::keyPressed() {
  if (!handle_) return false;
  wint_t ch;
  nodelay(handle_, TRUE);
  int r = wget_wch(handle_, &ch);
  nodelay(handle_, FALSE);
  // A new terminal size counts as a key: what waits for one stops, and the
  // screen is laid out again.
  if (r == KEY_CODE_YES && ch == KEY_RESIZE) tellResize();
  return r != ERR;
}

namespace {

// A hangup or a request to terminate, noted while the reader worked or
// cutting a key read short, ends the program the orderly way; true when
// there is no handler to do so (the read gives Escape then).
bool endOnTermination() {
  int sig = platform::terminationSignal();
  if (!sig) return false;
  if (gEndHandler) gEndHandler(sig == SIGHUP ? "The terminal is gone." : "Terminated by a signal.");
  return true;
}

// The mouse event curses has for a KEY_MOUSE read, as the program knows
// them; false for one it does not use (it is consumed all the same).
bool takeMouseEvent(MouseEvent& event) {
  MEVENT m;
  if (getmouse(&m) != OK) return false;
  if (m.bstate & BUTTON1_DOUBLE_CLICKED)
    event.kind = MouseEvent::Kind::DoubleClick;
  else if (m.bstate & BUTTON1_CLICKED)
    event.kind = MouseEvent::Kind::Click;
  else if (m.bstate & BUTTON4_PRESSED)
    event.kind = MouseEvent::Kind::WheelUp;
  else if (m.bstate & BUTTON5_PRESSED)
    event.kind = MouseEvent::Kind::WheelDown;
  else
    return false;
  event.row = m.y;
  event.col = m.x;
  return true;
}

}  // namespace

int Window::getKey() { return readKey(nullptr, nullptr); }

int Window::getKeyWithin(int milliseconds) {
  if (!handle_) return kNoKey;
  timeoutMs_ = milliseconds < 0 ? 0 : milliseconds;
  const int key = getKey(nullptr);
  timeoutMs_ = -1;
  wtimeout(handle_, -1);
  return key;
}

int Window::getKey(char32_t* typed) { return readKey(typed, nullptr); }

int Window::getKeyOrMouse(MouseEvent& event) { return readKey(nullptr, &event); }

int Window::readKey(char32_t* typed, MouseEvent* mouse) {
  if (!handle_) return keyCode(Key::Escape);
  int failures = 0;
  for (;;) {
    if (endOnTermination()) return keyCode(Key::Escape);
    restCursorAtMark();
    if (timeoutMs_ >= 0) wtimeout(handle_, timeoutMs_);
    wint_t ch = 0;
    int r = wget_wch(handle_, &ch);
    if (r == ERR) {
      if (endOnTermination()) return keyCode(Key::Escape);
      if (timeoutMs_ >= 0) return kNoKey;  // the time is up
      // A waiting read fails only when a signal cuts it short, or for good
      // when the terminal is gone: then there is nobody left to ask.
      if (++failures > 100) {
        if (gEndHandler) gEndHandler("The terminal is gone.");
        return keyCode(Key::Escape);
      }
      continue;
    }
    if (r == KEY_CODE_YES) {
      if (ch == KEY_RESIZE && tellResize() && gResizeAware == 0) continue;
      if (ch == KEY_MOUSE) {
        MouseEvent event;
        if (takeMouseEvent(event) && mouse) {
          *mouse = event;
          return keyCode(Key::Mouse);
        }
        continue;
      }
      return static_cast<int>(ch);
    }
    if (ch == keyCode(Key::Escape)) {
      // Alt sends Escape and the key at once: a key already waiting after
      // the Escape makes it an Alt combination.
      wint_t next = 0;
      nodelay(handle_, TRUE);
      int r2 = wget_wch(handle_, &next);
      nodelay(handle_, FALSE);
      if (r2 == ERR) return keyCode(Key::Escape);
      if (r2 == OK) {
        switch (next) {
          case 'd':
          case 'D': return keyCode(Key::AltD);
          case 'q':
          case 'Q': return keyCode(Key::AltQ);
          case 'x':
          case 'X': return keyCode(Key::AltX);
        }
      }
      continue;  // other Alt combinations mean nothing here
    }
    if (ch == 127) return KEY_BACKSPACE;
    if (ch < 0x7F) return static_cast<int>(ch);
    if (typed) {
      if (!Screen::unicode()) {
        if (ch > 0xFF) continue;
        const auto byte = static_cast<unsigned char>(ch);
        *typed =
            static_cast<char32_t>(Screen::consoleLatin1() ? latin1Glyph(byte) : cp437Glyph(byte));
        return keyCode(Key::Character);
      }
      if (ch < 0xA0 || !iswprint(static_cast<wint_t>(ch))) continue;
      *typed = static_cast<char32_t>(ch);
      return keyCode(Key::Character);
    }
    if (!Screen::unicode()) {
      if (ch <= 0xFF) return static_cast<int>(ch);
      continue;
    }
    int b = glyphByte(static_cast<wchar_t>(ch), Screen::consoleLatin1());
    if (b >= 0) return b;
    // A character the console's byte set does not have cannot be typed.
  }
}

Cell Window::cellAt(int row, int col) const {
  if (!handle_ || row < 0 || col < 0 || row >= lines() || col >= cols()) return 0;
  return readCell(handle_, row, col);
}

std::string Window::utf8At(int row, int col, int length) const {
  if (!Screen::unicode()) return textAt(row, col, length);
  std::string s;
  for (int c = col; handle_ && c < cols() && (length < 0 || c < col + length); ++c) {
    std::wstring chars = readChars(handle_, row, c);
    for (wchar_t ch : chars) appendUtf8(s, static_cast<char32_t>(ch));
  }
  return s;
}

std::string Window::textAt(int row, int col, int length) const {
  std::string s;
  for (int c = col; c < cols() && (length < 0 || c < col + length); ++c)
    s += static_cast<char>(cellAt(row, c) & ATTR_CHARTEXT);
  return s;
}

}  // namespace orv
