// Orvandel - app/UiControllerResize.cc
// A terminal that changes size while the reader runs: the screen is laid
// out again for the new size, and while the terminal is too small a message
// waits for a larger one. Nothing of the open service changes.

#include <cstdio>
#include <string>

#include "app/UiController.h"
#include "screen/ColorKey.h"

namespace orv {

namespace {

bool usableSize() { return Screen::lines() >= 24 && Screen::cols() >= 80 && Screen::cols() < 1000; }

}  // namespace

bool UiController::terminalResized() {
  // The key loop lays the screen out itself when it gets the new size; a
  // key read while that happens (the message below) just reports it.
  if (readingLoopKey_ || layingOut_ || !screen_) return false;
  layingOut_ = true;
  // The command's boxes are the windows made since its key, before this.
  const unsigned long before = Window::nextSerial();
  waitForUsableSize();
  drawBackground();
  if (Window::resizeAware() && flow_.state() != ScreenId::None) {
    // A question that lays itself out again is open: the screen below it is
    // laid out for the new size now, the command's boxes are kept within
    // it on top, and the question box is made again by its reader.
    flow_.redisplay(false);
    if (flow_.keyHelpShown()) showKeyHelp(flow_.state());
    Window::restageBetween(dispatchSerial_, before);
    relaidSerial_ = before;
  } else {
    // A field that edits inside a screen's own window (the tagline list)
    // waits: the screens below keep their windows until it is answered, on
    // the new background, the command's boxes kept within the screen, and
    // the key loop lays everything out again before it reads its next key.
    relayoutPending_ = true;
    Window::restageAll({mainWindow_.get(), welcomeWindow_.get()}, dispatchSerial_);
  }
  screen_->repaint();
  screen_->update();
  layingOut_ = false;
  return true;
}

void UiController::relayout() {
  if (!screen_) return;
  layingOut_ = true;
  relayoutPending_ = false;
  waitForUsableSize();
  drawBackground();
  // The viewer is shown again as it was, not as a newly opened letter.
  if (flow_.state() != ScreenId::None) flow_.redisplay(false);
  if (flow_.keyHelpShown()) showKeyHelp(flow_.state());
  screen_->repaint();
  layingOut_ = false;
}

void UiController::waitForUsableSize() {
  if (usableSize()) return;
  Window message(0, 0, 0, 0, colors[ColorKey::MainBackground]);
  while (!usableSize()) {
    const int lines = Screen::lines(), cols = Screen::cols();
    char size[64];
    std::snprintf(size, sizeof size, "This terminal has %dx%d.", cols, lines);
    const bool tooWide = cols >= 1000;
    const std::string text[] = {
        tooWide ? "Too much columns." : "A screen at least 80x24 is required.", size,
        tooWide ? "Make it narrower to go on." : "Make it larger to go on."};
    message.fill(colors[ColorKey::MainBackground]);
    const int top = lines > 3 ? (lines - 3) / 2 : 0;
    for (int i = 0; i < 3; ++i) {
      const int length = static_cast<int>(text[i].size());
      message.putString(top + i, length < cols ? (cols - length) / 2 : 0, text[i]);
    }
    message.moveCursor(0, 0);
    screen_->repaint();
    message.refresh();
    message.getKey();  // every key but a new size is ignored here
  }
}

}  // namespace orv
