// Orvandel - screen/ChoiceBox.h
// The question box: a message over the screen with a row of buttons, one of
// them in brackets; and the error box, the same with the one button "Ok".
// Either waits for its answer and then shows again what it covered.

#pragma once

#include <functional>
#include <string>

namespace orv {

class Window;

class ChoiceBox {
 public:
  // Keys are read from keys; restore shows again what lies below the box
  // (the windows of the screen, oldest first). Both must outlive the box.
  ChoiceBox(Window& keys, std::function<void()> restore);
  ChoiceBox(const ChoiceBox&) = delete;
  ChoiceBox& operator=(const ChoiceBox&) = delete;

  // Asks message (made fit by boxText) with the buttons labels (null:
  // "Yes", "No"): Tab and the arrow keys move the brackets, Enter takes
  // the button in them, a button's first letter takes it at once. Returns
  // count - 1 - i for button i, -1 for Escape (Yes 1, No 0). A new terminal
  // size makes the box again in the middle of the screen laid out anew.
  int ask(const std::string& message, const char* const* labels = nullptr, int count = 2);
  // The error box: message with "Ok", until it is answered.
  void tell(const std::string& message);

  // A message as the boxes show it: control characters made visible, and
  // cut in the middle when it is wider than the screen. A message that is
  // valid UTF-8 (a path, a name of a UTF-8 letter) is shown as UTF-8; any
  // other is made of console bytes, each shown as its character.
  static std::string boxText(const std::string& message);
  // The message is shown as UTF-8 (valid UTF-8 with a character beyond
  // ASCII).
  static bool utf8Message(const std::string& message);

 private:
  // The box until it is answered; restore has not run yet.
  int answer(const std::string& message, const char* const* labels, int count);

  Window& keys_;
  std::function<void()> restore_;
};

}  // namespace orv
