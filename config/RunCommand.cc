// Orvandel - config/RunCommand.cc

#include "config/RunCommand.h"

#include <cstdio>

namespace orv {

namespace {

// Runs external programs between beginSystemCall and endSystemCall of the given handover, passing
// back the program's status once the terminal has been returned.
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

int runFilter(const std::string& command, const std::string& inputPath,
              TerminalHandover& terminal) {
  terminal.beginSystemCall();
  int status = platform::runCommandLine(platform::CommandLine::filter(command, inputPath));
  std::fputs("\nPress Enter to go back to Orvandel. ", stdout);
  // The prompt ends without a newline, so it could stay in the buffer during the wait.
  std::fflush(stdout);
  // End of input also ends the wait; testing for newline alone would loop forever.
  for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
  }
  terminal.endSystemCall();
  return status;
}

}  // namespace orv
