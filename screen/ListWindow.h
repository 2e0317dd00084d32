// Orvandel - screen/ListWindow.h
// The scrolling list framework: a framed box of one-line items with a
// cursor and a view, redrawn row by row, and the movement keys every list
// shares. Each list supplies its items, their drawing, its own keys and the
// building and tearing down of its box; to the screen flow a list is a View.

#pragma once

#include <memory>

#include "screen/ListFrame.h"
#include "screen/Action.h"
#include "screen/View.h"

namespace orv {

// The movements of ListWindow::move.
enum class MoveKind : int {
  LineUp = 0,         // cursor - 1
  LineDown = 1,       // cursor + 1
  PageUp = 2,         // view and cursor a page up
  PageDown = 3,       // view and cursor a page down
  First = 4,          // the first item
  Last = 5,           // the last item
  LineUpPaged = 6,    // cursor - 1; leaving the view turns a whole page
  LineDownPaged = 7,  // cursor + 1; leaving the view turns a whole page
};

class ListWindow : public View {
 public:
  ListWindow() = default;

  // Number of items now.
  virtual int itemCount() = 0;
  // Formats item top + row into frame_->line and writes it to that row,
  // highlighted (lineColor) when it is the cursor item.
  virtual void drawLine(int row) = 0;
  // The keys of this list that processKey does not handle; what should
  // happen next (Action::ignored() for a key the list does not handle).
  virtual Action handleKey(int key) = 0;
  // Builds frame_ and headings, then draws the list (usually: pageLines_ and
  // width_ from the screen size, the frame, headings, frame_->stage(true),
  // resetDrawn, draw).
  virtual void open() = 0;
  // Deletes frame_ and any further windows of the list.
  virtual void close() = 0;
  // Redraws the box and the inner window (after a pop-up over the list).
  void redraw() override;
  // Enter on a pop-up list: the list takes the item under the cursor (the
  // address book its entry, the tagline list its tagline).
  virtual void take() {}

  // View: open and close show and hide the list, its keys go through
  // processKey, Enter on a pop-up takes its item (the result 1).
  void show(bool) override { open(); }
  void hide() override { close(); }
  bool shown() const override { return isOpen(); }
  Action key(int key) override { return processKey(key); }
  int pick() override {
    take();
    return 1;
  }
  void moveCursor(int delta) override;
  // A click on a row that holds an item makes it the cursor item.
  bool selectAt(int row, int col) override;
  // The keys the list wrote with ListFrame::putKey.
  int keyAt(int row, int col) const override;

  // The next draw draws every row.
  void resetDrawn();
  // Restores 0 <= cursor <= max(n - 1, 0), top <= cursor < top + pageLines,
  // and 0 <= top <= n - pageLines when n > pageLines, else top = 0.
  void clampView(int n);
  // Applies a movement, then clampView(itemCount()).
  void move(MoveKind kind);
  // Brings the rows on screen up to date and stages the inner window: a
  // cursor move redraws two rows, a one-line scroll moves the window
  // contents, every larger jump redraws the page. The terminal cursor's
  // mark goes to the start of the cursor's row.
  void draw();
  // Space, Page Down, Page Up, Down, Up, Home and End move and draw; other
  // keys go to handleKey, whose answer is returned.
  Action processKey(int key);
  // After the cursor item was deleted (before the list is re-read): when
  // the view reaches the end, view and cursor go back one.
  void afterRemoval();

  int cursor() const { return cursor_; }
  int top() const { return top_; }
  int pageLines() const { return pageLines_; }
  bool isOpen() const { return frame_ != nullptr; }
  void setPageScroll(bool on) { pageScroll_ = on; }

 protected:
  // color, or its selection bar when top + row is the cursor item.
  Attr lineColor(int row, Attr color) const;
  // Left and Right as most lists have them: the cursor a line up or down,
  // then draw. True when key was one of the two.
  bool stepSideways(int key);

  std::unique_ptr<ListFrame> frame_;  // made by open, deleted by close
  int pageLines_ = 0;                 // rows of the inner window in use
  int width_ = 0;                     // text width of one list line
  int top_ = 0;                       // item in the first row
  int cursor_ = 0;                    // the current item
  bool pageScroll_ = false;           // Up and Down turn whole pages

 private:
  void markSelectedRow();
  int lastTop_ = -2;     // top as drawn last; -2: nothing drawn
  int lastCursor_ = -2;  // cursor as drawn last; -2: nothing drawn
};

}  // namespace orv
