// Orvandel - screen/ScreenHost.h
// What every screen may use while it handles a key, without changing which
// screen is shown: the question, error and information boxes, the console
// character set, the beep, and the notes that the open service changed.

#pragma once

namespace orv {

class DisplayCharset;

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;

  // The console character set and the translation toggle.
  virtual DisplayCharset& charset() = 0;

  // A question with buttons (labels null: "Yes", "No"): count - 1 - i for
  // button i, -1 for Escape (Yes 1, No 0).
  virtual int choose(const char* message, const char* const* labels = nullptr, int count = 2) = 0;
  // An error box with "Ok"; then the whole screen (redrawAll) or the frame
  // of the current screen is drawn again.
  virtual void showError(const char* message, bool redrawAll) = 0;
  // A message shown for a number of seconds; then the screen is drawn again.
  virtual void showInfo(const char* message, int seconds) = 0;
  // Beep once before the next key is read.
  virtual void requestBeep() = 0;
  // Draws the current screen again, as it was (after a box over it).
  virtual void redrawScreen() = 0;
  // Shows again what a box that is gone covered, without laying anything
  // out anew (a box made again for a new terminal size).
  virtual void restoreScreen() {}

  // The reply area changed (or, with false, was saved) since the service
  // was opened.
  virtual void setReplyChanged(bool changed) = 0;
  // Read or marked status changed since the service was opened.
  virtual void setLastreadChanged() = 0;
};

}  // namespace orv
