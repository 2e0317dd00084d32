// Orvandel - app/UiControllerResize.cc
// A terminal that changes size while the reader runs: the screen is laid
// out again for the new size, and while the terminal is too small a message
// waits for a larger one. Nothing of the open service changes.

#include "app/UiController.h"

namespace orv {

bool UiController::terminalResized() {
  // The key loop lays the screen out itself when it gets the new size; a
  // key read while that happens (the message below) just reports it.
  if (readingLoopKey_ || layingOut_ || !screen_) return false;
  layingOut_ = true;
  // The command's boxes are the windows made since its key, before this.
  const unsigned long before = Window::nextSerial();
  waitForUsableSize(*screen_);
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
    Window::restageAll({backdrop_->main(), backdrop_->welcome()}, dispatchSerial_);
  }
  screen_->repaint();
  screen_->update();
  layingOut_ = false;
  return true;
}

void UiController::relayout() {
  if (!screen_) return;
  layingOut_ = true;
  relayoutPending_ = redisplayPending_ = false;
  waitForUsableSize(*screen_);
  drawBackground();
  // The viewer is shown again as it was, not as a newly opened letter.
  if (flow_.state() != ScreenId::None) flow_.redisplay(false);
  if (flow_.keyHelpShown()) showKeyHelp(flow_.state());
  screen_->repaint();
  layingOut_ = false;
}

}  // namespace orv
