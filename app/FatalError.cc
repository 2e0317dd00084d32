// Orvandel - app/FatalError.cc

#include "app/FatalError.h"

#include <cstdio>
#include <cstdlib>

#include "app/ControllerRef.h"
#include "app/ExitCleanup.h"

namespace {

bool ending = false;
FatalErrorHook hook = nullptr;

}  // namespace

void fatalError(const std::string& message) { fatalError(message.c_str()); }

void setFatalErrorHook(FatalErrorHook h) { hook = h; }

void fatalError(const char* message) {
  if (hook) {
    hook(message);
    std::abort();
  }
  if (ending) {
    // A second fatal error on the way out (during the terminal teardown or a
    // clean-up step): report it and stop at once.
    std::fprintf(stderr, "\nError: %s\n\n", message);
    std::fflush(stderr);
    std::_Exit(1);
  }
  ending = true;
  if (ProgramController* controller = controllerRef()) {
    setControllerRef(nullptr);
    controller->teardown();
  }
  std::fprintf(stderr, "\nError: %s\n\n", message);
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
