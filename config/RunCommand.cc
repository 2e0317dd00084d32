// Orvandel - config/RunCommand.cc

#include "config/RunCommand.h"

namespace orv {

namespace {

class Console : public TerminalHandover {
 public:
  void beginSystemCall() override {}
  void endSystemCall() override {}
};

}  // namespace

TerminalHandover& consoleTerminal() {
  static Console console;
  return console;
}

int runCommand(const platform::CommandLine& command, TerminalHandover& terminal) {
  terminal.beginSystemCall();
  int status = platform::runCommandLine(command);
  terminal.endSystemCall();
  return status;
}

int runShell(TerminalHandover& terminal) {
  return runCommand(platform::CommandLine::shell(), terminal);
}

}  // namespace orv
