// Orvandel - core/FatalError.cc

#include "core/FatalError.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/FileUtil.h"
#include "platform/ExitCleanup.h"

namespace orv {

namespace {

bool ending = false;
FatalErrorHook hook = nullptr;

FatalTeardown& installedTeardown() {
  static FatalTeardown teardown;
  return teardown;
}

}  // namespace

void fatalError(const std::string& message) { fatalError(message.c_str()); }

void setFatalErrorHook(FatalErrorHook h) { hook = h; }

void setFatalTeardown(FatalTeardown teardown) { installedTeardown() = std::move(teardown); }

void fatalError(const char* message) {
  if (hook) {
    hook(message);
    std::abort();
  }
  if (ending) {
    // A second fatal error on the way out (during the terminal teardown or a
    // clean-up step): report it and stop at once.
    std::fprintf(stderr, "\nError: %s\n\n", visibleControls(message).c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  ending = true;
  std::string saved;
  FatalTeardown teardown;
  teardown.swap(installedTeardown());
  if (teardown) saved = teardown();
  std::fprintf(stderr, "\nError: %s\n\n", visibleControls(message).c_str());
  if (!saved.empty()) std::fprintf(stderr, "%s\n\n", visibleControls(saved).c_str());
  std::fflush(stderr);
  ending = false;
  endProgram(1);
}

void endProgram(int status) {
  if (ending) std::_Exit(status);
  ending = true;
  std::fflush(stdout);
  ExitCleanup::runAll();
  std::exit(status);
}

}  // namespace orv
