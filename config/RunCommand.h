// Orvandel - config/RunCommand.h
// External programs run from the reader: the screen is handed over while
// they run and the working directory is the same afterwards.

#pragma once

#include "platform/Process.h"

// Runs command and returns its status (platform::runCommandLine). While the
// screen controller exists, it hands the terminal to the console around the
// command (beginSystemCall, endSystemCall). The working directory is
// restored afterwards.
int runCommand(const platform::CommandLine& command);

// The user's interactive shell, until the user leaves it.
int runShell();
