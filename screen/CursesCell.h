// Orvandel - screen/CursesCell.h
// Cell conversion shared by the screen layer's own files (it needs curses;
// nothing outside screen/ includes it).

#pragma once

#define NCURSES_NOMACROS 1
#include <curses.h>

#include "screen/Attr.h"
#include "screen/Glyphs.h"
#include "screen/Screen.h"

// A wide curses cell of one glyph with attributes and colour pair.
inline cchar_t wideCell(wchar_t glyph, Attr attributes) {
  wchar_t text[2] = {glyph, 0};
  cchar_t cc;
  setcchar(&cc, text, attributes & ~(ATTR_COLOR | ATTR_CHARTEXT),
           static_cast<short>(pairOf(attributes)), nullptr);
  return cc;
}

// What a curses window holds at row/col as a console byte (0 when the glyph
// is not one) with its attributes. The window's cursor does not move.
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
      result = (b < 0 ? 0 : static_cast<Cell>(b)) | (a & ~(A_COLOR | A_CHARTEXT)) | colorPair(pair);
    }
  } else {
    result = static_cast<Cell>(mvwinch(w, row, col));
  }
  wmove(w, y, x);
  return result;
}
