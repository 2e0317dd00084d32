// Orvandel - config/RunCommand.h
// External programs run from the reader: the terminal is handed over while
// they run, through the handover the caller gives. Each runs in the
// directory its command line names.

#pragma once

#include <string>

#include "platform/Process.h"

namespace orv {

// Whoever owns the terminal while an external program runs (the screens).
class TerminalHandover {
 public:
  virtual ~TerminalHandover() = default;
  // Hands the terminal to the console before the program runs.
  virtual void beginSystemCall() = 0;
  // Takes the terminal back after the program and shows the screen again.
  virtual void endSystemCall() = 0;

 protected:
  TerminalHandover() = default;
  TerminalHandover(const TerminalHandover&) = delete;
  TerminalHandover& operator=(const TerminalHandover&) = delete;
};

// The handover while no screen owns the terminal (before the screens exist,
// after they are gone, in tools and tests): the console is the program's
// already, nothing is handed over.
TerminalHandover& consoleTerminal();

// Runs command and returns its status (platform::runCommandLine), the
// terminal handed over around it (beginSystemCall, endSystemCall).
int runCommand(const platform::CommandLine& command, TerminalHandover& terminal);

// The user's interactive shell, until the user leaves it.
int runShell(TerminalHandover& terminal);

// A command the user typed (CommandLine::filter) with the file at inputPath
// on its standard input; when it has ended, the console says so and waits
// for Enter, so that what it wrote can be read before the screen is back.
int runFilter(const std::string& command, const std::string& inputPath, TerminalHandover& terminal);

}  // namespace orv
