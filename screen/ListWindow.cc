// Orvandel - screen/ListWindow.cc

#include "screen/ListWindow.h"

#include "screen/Keys.h"
#include "screen/Screen.h"

namespace orv {

// Keeps a selected item and a first visible item over a list of itemCount() entries and repaints
// as little as it can. Keys and clicks change cursor_ and top_, clampView brings them back into
// range, and draw compares them with lastTop_ and lastCursor_ to pick a full repaint, a one-row
// scroll or single rows. Keys that do not move the cursor go to handleKey.
void ListWindow::redraw() {
  if (frame_) frame_->redraw(true);
}

void ListWindow::moveCursor(int delta) {
  for (; delta > 0; --delta) move(MoveKind::LineDown);
  for (; delta < 0; ++delta) move(MoveKind::LineUp);
}

bool ListWindow::selectAt(int row, int col) {
  if (!frame_ || !frame_->list.fromScreen(row, col) || row >= pageLines_) return false;
  if (top_ + row >= itemCount()) return false;
  cursor_ = top_ + row;
  draw();
  return true;
}

int ListWindow::keyAt(int row, int col) const {
  if (!frame_ || !frame_->box.fromScreen(row, col)) return 0;
  return frame_->keys.keyAt(row, col);
}

// A negative lastTop_ never equals a clamped top_ and rules out scrolling, so the next draw
// repaints the page.
void ListWindow::resetDrawn() { lastTop_ = lastCursor_ = -2; }

void ListWindow::clampView(int n) {
  // The order matters: an empty list gives -1 here, and the next line makes it 0.
  if (cursor_ >= n) cursor_ = n - 1;
  if (cursor_ < 0) cursor_ = 0;
  if (cursor_ < top_) top_ = cursor_;
  if (cursor_ >= top_ + pageLines_) top_ = cursor_ - pageLines_ + 1;
  if (pageLines_ < n) {
    if (top_ < 0) top_ = 0;
    if (top_ > n - pageLines_) top_ = n - pageLines_;
  } else {
    top_ = 0;
  }
}

void ListWindow::move(MoveKind kind) {
  int n = itemCount();
  switch (kind) {
    case MoveKind::LineUp: --cursor_; break;
    case MoveKind::LineDown: ++cursor_; break;
    case MoveKind::PageUp:
      top_ -= pageLines_;
      cursor_ -= pageLines_;
      break;
    case MoveKind::PageDown:
      top_ += pageLines_;
      cursor_ += pageLines_;
      break;
    case MoveKind::First: cursor_ = 0; break;
    case MoveKind::Last: cursor_ = n - 1; break;
    case MoveKind::LineUpPaged:
      --cursor_;
      // With 8 rows, stepping up from item 8 at the top shows items 0 to 7 with the cursor on the
      // bottom row.
      if (cursor_ < top_) top_ -= pageLines_;
      break;
    case MoveKind::LineDownPaged:
      ++cursor_;
      if (cursor_ >= top_ + pageLines_) top_ = cursor_;
      break;
  }
  clampView(n);
}

void ListWindow::draw() {
  int n = itemCount();
  clampView(n);
  if (top_ != lastTop_) {
    int shift = top_ - lastTop_;
    // With 8 rows, going from item 7 to 8 moves top_ from 0 to 1: after the scroll only item 7,
    // now in row 6, and item 8 in row 7 are drawn.
    if (lastTop_ >= 0 && (shift == 1 || shift == -1)) {
      if (frame_) frame_->scroll(shift);
    } else {
      for (int row = 0; row < pageLines_; ++row) {
        drawLine(row);
        if (n > 0 && top_ + row >= n - 1) break;
      }
      lastTop_ = top_;
      lastCursor_ = cursor_;
      if (frame_) frame_->list.stage();
      markSelectedRow();
      return;
    }
  }
  int oldRow = lastCursor_ - top_;
  if (lastCursor_ != cursor_ && oldRow >= 0 && oldRow < pageLines_) drawLine(oldRow);
  drawLine(cursor_ - top_);
  lastTop_ = top_;
  lastCursor_ = cursor_;
  if (frame_) frame_->list.stage();
  markSelectedRow();
}

void ListWindow::markSelectedRow() {
  if (frame_) frame_->list.markCursor(cursor_ - top_, 0);
}

Action ListWindow::processKey(int key) {
  switch (key) {
    case ' ':
    case KEY_NPAGE: move(MoveKind::PageDown); break;
    case KEY_PPAGE: move(MoveKind::PageUp); break;
    case KEY_DOWN: move(pageScroll_ ? MoveKind::LineDownPaged : MoveKind::LineDown); break;
    case KEY_UP: move(pageScroll_ ? MoveKind::LineUpPaged : MoveKind::LineUp); break;
    case KEY_HOME: move(MoveKind::First); break;
    case KEY_END: move(MoveKind::Last); break;
    default: return handleKey(key);
  }
  draw();
  return Action();
}

// Expects itemCount() to be reduced already. View and cursor move together, so the cursor keeps
// its screen row; drawing is left to the caller.
void ListWindow::afterRemoval() {
  if (top_ > 0 && top_ + pageLines_ >= itemCount()) {
    --top_;
    --cursor_;
  }
}

bool ListWindow::stepSideways(int key) {
  if (key != KEY_LEFT && key != KEY_RIGHT) return false;
  move(key == KEY_LEFT ? MoveKind::LineUp : MoveKind::LineDown);
  draw();
  return true;
}

Attr ListWindow::lineColor(int row, Attr color) const {
  return top_ + row == cursor_ ? Screen::highlight(color, ATTR_STANDOUT) : color;
}

}  // namespace orv
