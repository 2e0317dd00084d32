// Orvandel - tests/support/TestTerminal.h
// A curses screen on a terminal nobody looks at: output goes to /dev/null,
// keys come from a pipe the test writes to. Windows can be read back with
// Window::cellAt and Window::textAt.

#pragma once

#include <memory>
#include <string>

#include "config/Options.h"
#include "screen/ColorScheme.h"
#include "screen/Screen.h"

using namespace orv;

class TestTerminal {
 public:
  // A terminal of the given type in the given locale (UTF-8 unless told
  // otherwise); the default colours are applied.
  explicit TestTerminal(bool consoleLatin1 = false, const char* terminalType = "xterm-256color",
                        const char* locale = "C.UTF-8");
  ~TestTerminal();

  Screen& screen() { return *screen_; }
  // Bytes as the terminal would send them for keys pressed.
  void type(const std::string& bytes);
  // No more keys: once what was typed is read, every key read gives Escape
  // (a box that asks is left at once).
  void endInput();

 private:
  Options options_;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  int writeEnd_ = -1;
  std::unique_ptr<ColorScheme> scheme_;
  std::unique_ptr<Screen> screen_;
};
