// Orvandel - screen/ListFrame.h
// The box of a list window: a framed, shadowed box for the title and the
// column headings, and the inner window that holds the rows.

#pragma once

#include <string>

#include "screen/Mouse.h"
#include "screen/ShadowWindow.h"
#include "screen/Window.h"

namespace orv {

class ListFrame {
 public:
  // The box is ShadowWindow (lines, cols, top, left, borderColor, title,
  // titleColor, rightMargin); the inner window is lines - extraLines rows of
  // cols - 2 columns at (top + firstRow, left + 1). title may be null; with
  // utf8Title it is UTF-8.
  ListFrame(int lines, int cols, int top, int left, Attr borderColor, const char* title,
            Attr titleColor, int extraLines, int firstRow, int rightMargin, bool utf8Title = false);
  ListFrame(const ListFrame&) = delete;
  ListFrame& operator=(const ListFrame&) = delete;

  // Stages the box (shadow first) when withBox, then the inner window.
  void stage(bool withBox);
  // Redraws the box when withBox, then the inner window.
  void redraw(bool withBox);
  // Writes line at (row, 0) of the inner window in color, clipped to it;
  // with utf8 the line is UTF-8 (Window::putUtf8) and the rest of the row
  // is blanked.
  void putLine(int row, Attr color, bool utf8 = false);
  // Scrolls the inner window n lines (positive: up).
  void scroll(int n);
  // Formats into line (printf style), cut to the inner window's width.
  void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // Writes a key of the list and its description at row/col of the box,
  // each in its colour, where a click stands for the key (keys).
  void putKey(int row, int col, const char* key, const char* description, Attr keyColor,
              Attr descriptionColor);

  ShadowWindow box;  // border, title, column headings, drop shadow
  Window list;       // the rows
  std::string line;  // where a list line is formatted before it is written
  KeySpots keys;     // the keys putKey wrote into the box
};

}  // namespace orv
