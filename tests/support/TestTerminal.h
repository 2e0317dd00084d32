// Orvandel - tests/support/TestTerminal.h
// A curses screen on a terminal nobody looks at: output goes to /dev/null,
// keys come from a pipe the test writes to. Windows can be read back with
// Window::cellAt and Window::textAt.

#pragma once

#include <memory>
#include <string>

#include "config/Config.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

class TestTerminal {
 public:
  // A UTF-8 terminal of the given type; the default colours are applied.
  explicit TestTerminal(bool consoleLatin1 = false, const char* terminalType = "xterm-256color");
  ~TestTerminal();

  Screen& screen() { return *screen_; }
  // Bytes as the terminal would send them for keys pressed.
  void type(const std::string& bytes);

 private:
  Config config_;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  int writeEnd_ = -1;
  std::unique_ptr<ColorScheme> scheme_;
  std::unique_ptr<Screen> screen_;
};
