// Orvandel - config/RunCommand.h
// External programs run from the reader: the screen is handed over while
// they run. Each runs in the directory its command line names.

#pragma once

#include "platform/Process.h"

namespace orv {

// Runs command and returns its status (platform::runCommandLine). While the
// screen controller exists, it hands the terminal to the console around the
// command (beginSystemCall, endSystemCall).
int runCommand(const platform::CommandLine& command);

// The user's interactive shell, until the user leaves it.
int runShell();

}  // namespace orv
