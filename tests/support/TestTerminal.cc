// Orvandel - tests/support/TestTerminal.cc

#include "tests/support/TestTerminal.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Typed bytes go through a pipe to the stream the Screen reads, and its drawing goes to /dev/null.
// The colour scheme is built first because the Screen takes its background.
TestTerminal::TestTerminal(bool consoleLatin1, const char* terminalType, const char* locale) {
  setenv("LC_ALL", locale, 1);
  int fds[2];
  if (pipe(fds) == 0) {
    in_ = fdopen(fds[0], "r");
    writeEnd_ = fds[1];
  }
  out_ = std::fopen("/dev/null", "w");
  scheme_ = std::make_unique<ColorScheme>(options_);
  screen_ = std::make_unique<Screen>(false, scheme_->background(), consoleLatin1, terminalType,
                                     out_, in_);
  if (screen_->started()) scheme_->apply(*screen_);
}

TestTerminal::~TestTerminal() {
  // The Screen was given both streams, so it goes before they are closed.
  screen_.reset();
  if (writeEnd_ >= 0) close(writeEnd_);
  if (in_) std::fclose(in_);
  if (out_) std::fclose(out_);
}

void TestTerminal::endInput() {
  if (writeEnd_ >= 0) close(writeEnd_);
  // Keeps the destructor from closing it a second time.
  writeEnd_ = -1;
}

void TestTerminal::type(const std::string& bytes) {
  ssize_t ignored = write(writeEnd_, bytes.data(), bytes.size());
  (void)ignored;
}
