// Orvandel - screen/ShadowWindow.cc
// The drop shadow: cells read back from the terminal image, redrawn dark.

#include "screen/ShadowWindow.h"

#include <vector>

#include "core/Utf8.h"
#include "screen/ColorKey.h"
#include "screen/CursesCell.h"
#include "screen/Screen.h"

namespace orv {

namespace {

// A screen cell without its colours, read from the image the next update
// brings to the terminal (what it shows plus everything staged since): only
// the character and the line character flag are kept, so that it can be
// shown again in another colour.
struct SavedCell {
  cchar_t wide;
  chtype narrow;
  bool doubleWidth = false;   // the first column of a wide character
  bool continuation = false;  // the second column of a wide character
};

SavedCell saveCell(int row, int col) {
  SavedCell s{};
  wchar_t blank[2] = {L' ', 0};
  setcchar(&s.wide, blank, 0, 0, nullptr);
  s.narrow = ' ';
  if (row < 0 || col < 0 || row >= LINES || col >= COLS) {
    s.narrow = 0;
    setcchar(&s.wide, blank, 0, 0, nullptr);
    return s;
  }
  if (Screen::unicode()) {
    cchar_t cc;
    if (mvwin_wch(newscr, row, col, &cc) == OK) {
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t a = 0;
      short pair = 0;
      s.continuation = isWideContinuation(cc);
      getcchar(&cc, text, &a, &pair, nullptr);
      if (text[0] == 0 || s.continuation) text[0] = L' ', text[1] = 0;
      s.doubleWidth = charColumns(static_cast<char32_t>(text[0])) == 2;
      setcchar(&s.wide, text, a & A_ALTCHARSET, 0, nullptr);
    }
  } else {
    s.narrow = mvwinch(newscr, row, col) & (A_CHARTEXT | A_ALTCHARSET);
  }
  return s;
}

void writeCell(WINDOW* w, int row, int col, const SavedCell& s, Attr color) {
  if (Screen::unicode()) {
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t a = 0;
    short pair = 0;
    getcchar(&s.wide, text, &a, &pair, nullptr);
    cchar_t cc;
    setcchar(&cc, text, (a | color) & ~(A_COLOR | A_CHARTEXT), static_cast<short>(pairOf(color)),
             nullptr);
    mvwadd_wch(w, row, col, &cc);
  } else {
    mvwaddch(w, row, col, (s.narrow ? s.narrow : ' ') | color);
  }
}

// Writes n saved cells side by side from row/col. A wide character is
// written whole where both its columns were saved; a half of one (the
// other half lies under the box or beyond the shadow) cannot be shown and
// becomes a blank.
void writeCells(WINDOW* w, int row, int col, const SavedCell* cells, int n, Attr color) {
  SavedCell blank{};
  wchar_t space[2] = {L' ', 0};
  setcchar(&blank.wide, space, 0, 0, nullptr);
  blank.narrow = ' ';
  for (int k = 0; k < n; ++k) {
    const SavedCell& s = cells[k];
    if (s.doubleWidth && k + 1 < n && cells[k + 1].continuation) {
      writeCell(w, row, col + k, s, color);
      ++k;
    } else {
      writeCell(w, row, col + k, s.doubleWidth || s.continuation ? blank : s, color);
    }
  }
}

}  // namespace

ShadowSize shadowSize(int lines, int cols, int top, int left, int rightMargin, int screenLines,
                      int screenCols) {
  while (cols > 0 && left + cols > screenCols - rightMargin) --cols;
  while (lines > 0 && top + lines > screenLines - 2) --lines;
  return {lines, cols};
}

ShadowWindow::ShadowWindow(int lines, int cols, int top, int left, Attr borderColor,
                           const char* title, Attr titleColor, int rightMargin, bool utf8Title)
    : Window(lines, cols, top, left, borderColor), rightMargin_(rightMargin) {
  makeShadow();
  curs_set(0);
  drawFrame(borderColor, title, titleColor, utf8Title);
}

void ShadowWindow::makeShadow() {
  if (shadow_) {
    delwin(shadow_);
    shadow_ = nullptr;
  }
  if (!valid()) return;
  const int top = this->top(), left = this->left();
  ShadowSize size = shadowSize(lines(), cols(), top, left, rightMargin_, LINES, COLS);
  int sl = size.lines, sc = size.cols;
  if (sl <= 0 || sc <= 0) return;
  std::vector<SavedCell> right, bottom;
  for (int r = 1; r < sl; ++r) {
    right.push_back(saveCell(top + r, left + sc));
    right.push_back(saveCell(top + r, left + sc + 1));
  }
  for (int c = 0; c < sc; ++c) bottom.push_back(saveCell(top + sl, left + 2 + c));
  shadow_ = newwin(sl, sc, top + 1, left + 2);
  if (!shadow_) return;
  leaveok(shadow_, TRUE);
  Attr dark = colors[ColorKey::Shadow];
  for (int r = 0; r + 1 < sl; ++r) {
    if (sc >= 2)
      writeCells(shadow_, r, sc - 2, &right[2 * r], 2, dark);
    else
      writeCells(shadow_, r, sc - 1, &right[2 * r + 1], 1, dark);
  }
  writeCells(shadow_, sl - 1, 0, bottom.data(), sc, dark);
}

void ShadowWindow::restage(bool fitIn) {
  if (fitIn) {
    moveInside();
    makeShadow();
  }
  if (shadow_) {
    touchwin(shadow_);
    wnoutrefresh(shadow_);
  }
  Window::restage(false);
}

ShadowWindow::~ShadowWindow() {
  if (shadow_) delwin(shadow_);
}

void ShadowWindow::stage() {
  if (shadow_) wnoutrefresh(shadow_);
  Window::stage();
}

void ShadowWindow::refresh() {
  if (shadow_) wnoutrefresh(shadow_);
  Window::stage();
  doupdate();
}

void ShadowWindow::redraw() {
  if (shadow_) {
    touchwin(shadow_);
    wnoutrefresh(shadow_);
  }
  Window::redraw();
}

int ShadowWindow::shadowLines() const { return shadow_ ? getmaxy(shadow_) : 0; }
int ShadowWindow::shadowCols() const { return shadow_ ? getmaxx(shadow_) : 0; }

}  // namespace orv
