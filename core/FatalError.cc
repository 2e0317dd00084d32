// Orvandel - core/FatalError.cc

#include "core/FatalError.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/ControllerRef.h"
#include "core/FileUtil.h"
#include "platform/ExitCleanup.h"
#include "platform/Signals.h"

namespace orv {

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
    std::fprintf(stderr, "\nError: %s\n\n", visibleControls(message).c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  ending = true;
  std::string saved;
  if (ProgramController* controller = controllerRef()) {
    setControllerRef(nullptr);
    controller->teardown();
    // The programs that saving the replies needs must run, even though a
    // signal may be what ends the program.
    platform::holdTermination();
    saved = controller->rescueSession();
  }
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
