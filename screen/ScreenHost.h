// Orvandel - screen/ScreenHost.h
// What every screen may use while it handles a key, without changing what
// is shown: the question box (which puts back what it covered), the console
// character set and the beep.
// What changes the screen (an error or a notice told after the key, the
// screen drawn again) is a step of the Action the handler answers.

#pragma once

namespace orv {

class DisplayCharset;

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;

  // The console character set and the translation toggle.
  virtual DisplayCharset& charset() = 0;

  // A question with buttons (labels null: "Yes", "No"): count - 1 - i for
  // button i, -1 for Escape (Yes 1, No 0). When it is answered, what the
  // box covered shows again.
  virtual int choose(const char* message, const char* const* labels = nullptr, int count = 2) = 0;
  // The error box with "Ok" in the middle of a dialog that goes on (the
  // dialog's boxes stay); an error that ends the key is Action::error.
  void tell(const char* message) {
    static const char* const kOk[] = {"Ok"};
    choose(message, kOk, 1);
  }
  // Beep once before the next key is read.
  virtual void requestBeep() = 0;
  // Shows again what a box that is gone covered, without laying anything
  // out anew (a box made again for a new terminal size).
  virtual void restoreScreen() {}
};

}  // namespace orv
