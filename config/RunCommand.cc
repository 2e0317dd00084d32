// Orvandel - config/RunCommand.cc

#include "config/RunCommand.h"

#include "core/ControllerRef.h"

namespace orv {

// Brackets an external command with the controller's two calls; the pointer is fetched once, so
// both reach the same object or neither is made.
int runCommand(const platform::CommandLine& command) {
  ProgramController* controller = controllerRef();
  if (controller) controller->beginSystemCall();
  int status = platform::runCommandLine(command);
  if (controller) controller->endSystemCall();
  return status;
}

int runShell() { return runCommand(platform::CommandLine::shell()); }

}  // namespace orv
