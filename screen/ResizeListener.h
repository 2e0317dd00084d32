// Orvandel - screen/ResizeListener.h
// What a key read does when the terminal changes size while the program
// waits for a key: the listener lays the screen out again (Window::getKey).

#pragma once

namespace orv {

class ResizeListener {
 public:
  virtual ~ResizeListener() = default;
  // The terminal has a new size (curses' LINES and COLS already tell it).
  // True when the screen was laid out again and the read goes on waiting;
  // false when the read is to hand KEY_RESIZE to its caller instead.
  virtual bool terminalResized() = 0;
};

}  // namespace orv
