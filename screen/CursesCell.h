// Orvandel - screen/CursesCell.h
// Cell conversion shared by the screen layer's own files (it needs curses;
// nothing outside screen/ includes it).

#pragma once

#define NCURSES_NOMACROS 1
#include <curses.h>

#include <string>

#include "core/Glyphs.h"
#include "screen/Attr.h"
#include "screen/Screen.h"

namespace orv {

// A wide curses cell of one glyph with attributes and colour pair.
inline cchar_t wideCell(wchar_t glyph, Attr attributes) {
  wchar_t text[2] = {glyph, 0};
  cchar_t cc;
  setcchar(&cc, text, attributes & ~(ATTR_COLOR | ATTR_CHARTEXT),
           static_cast<short>(pairOf(attributes)), nullptr);
  return cc;
}

// True when a cell read back from a window is the second column of a wide
// character: ncurses keeps the column's place within a wide character (1
// the first, 2 the second; 0 for a narrow one) in the character bits of
// the cell's attribute, which hold nothing else in wide cells.
inline bool isWideContinuation(const cchar_t& cc) { return (cc.attr & A_CHARTEXT) > 1; }

// The characters a curses window holds at row/col on a terminal that shows
// Unicode: the character with its combining marks; empty for the second
// column of a wide character and outside the window. The cursor does not
// move.
inline std::wstring readChars(WINDOW* w, int row, int col) {
  int y, x;
  getyx(w, y, x);
  std::wstring chars;
  cchar_t cc;
  if (mvwin_wch(w, row, col, &cc) == OK && !isWideContinuation(cc)) {
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t a = 0;
    short pair = 0;
    getcchar(&cc, text, &a, &pair, nullptr);
    chars = text;
  }
  wmove(w, y, x);
  return chars;
}

// What a curses window holds at row/col as a console byte with its
// attributes: '?' for a character the console's set lacks (both columns of
// a wide character). The window's cursor does not move.
inline Cell readCell(WINDOW* w, int row, int col) {
  int y, x;
  getyx(w, y, x);
  Cell result = 0;
  if (Screen::unicode()) {
    cchar_t cc;
    if (mvwin_wch(w, row, col, &cc) == OK) {
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t a = 0;
      short pair = 0;
      getcchar(&cc, text, &a, &pair, nullptr);
      int b = glyphByte(text[0], Screen::consoleLatin1());
      if (b < 0) b = glyphByte(text[0], false);
      if (b < 0 || text[1] != 0 || isWideContinuation(cc)) b = '?';
      result = static_cast<Cell>(b) | (a & ~(A_COLOR | A_CHARTEXT)) | colorPair(pair);
    }
  } else {
    result = static_cast<Cell>(mvwinch(w, row, col));
  }
  wmove(w, y, x);
  return result;
}

}  // namespace orv
