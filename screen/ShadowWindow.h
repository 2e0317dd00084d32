// Orvandel - screen/ShadowWindow.h
// A framed pop-up box with a drop shadow: what the screen shows beside and
// below the box (including windows staged for the next update) is redrawn
// in the Shadow colour.

#pragma once

#include "screen/Window.h"

namespace orv {

// Size of the shadow of a box of lines x cols at top/left: the box size,
// narrowed until left + cols <= screenCols - rightMargin and lowered until
// top + lines <= screenLines - 2. The box itself keeps its size.
struct ShadowSize {
  int lines;
  int cols;
};
ShadowSize shadowSize(int lines, int cols, int top, int left, int rightMargin, int screenLines,
                      int screenCols);

class ShadowWindow : public Window {
 public:
  // The box as Window (lines, cols, top, left, borderColor), then the shadow
  // one line lower and two columns further right, then drawFrame (title may
  // be null). rightMargin is 3 for ordinary boxes, 2 for boxes that span
  // the screen width less two columns from column 1.
  // utf8Title: the title is UTF-8 (Window::drawFrame).
  ShadowWindow(int lines, int cols, int top, int left, Attr borderColor, const char* title,
               Attr titleColor, int rightMargin = 3, bool utf8Title = false);
  ~ShadowWindow() override;

  void stage() override;    // the shadow, then the box
  void refresh() override;  // the shadow, then the box
  void redraw() override;   // the shadow, then the box

  // The shadow window's size (tests; 0 x 0 when it could not be made).
  int shadowLines() const;
  int shadowCols() const;

 protected:
  // The shadow, then the box; with fitIn the box is first moved into the
  // screen and its shadow taken again from what lies below it now.
  void restage(bool fitIn) override;

 private:
  // (Re)makes the shadow beside and below the box where it stands now.
  void makeShadow();

  int rightMargin_;
  _win_st* shadow_ = nullptr;
};

}  // namespace orv
