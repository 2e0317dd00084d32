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

bool usableSize() {
  return Screen::lines() >= 24 && Screen::cols() >= 80 && Screen::cols() < 1000;
}

}  // namespace

bool UiController::terminalResized() {
  // The key loop lays the screen out itself when it gets the new size; a
  // key read while that happens (the message below) just reports it.
  if (readingLoopKey_ || layingOut_ || !screen_) return false;
  // A question or a text field waits for its key. The screens below keep
  // their windows until it is answered (the command that asked may still
  // use them): they stay where they are on the new background, the boxes
  // of the command are kept within the screen, and the key loop lays
  // everything out again before it reads its next key.
  layingOut_ = true;
  relayoutPending_ = true;
  waitForUsableSize();
  drawBackground();
  Window::restageAll({mainWindow_.get(), welcomeWindow_.get()}, dispatchSerial_);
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
