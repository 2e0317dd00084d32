// Orvandel - config/RunCommand.cc

#include "config/RunCommand.h"

#include <optional>
#include <string>

#include "app/ControllerRef.h"
#include "platform/Files.h"

int runCommand(const platform::CommandLine& command) {
  ProgramController* controller = controllerRef();
  if (controller) controller->beginSystemCall();
  std::optional<std::string> cwd = platform::currentDirectory();
  int status = platform::runCommandLine(command);
  if (cwd) platform::changeDirectory(*cwd);
  if (controller) controller->endSystemCall();
  return status;
}

int runShell() { return runCommand(platform::CommandLine::shell()); }
