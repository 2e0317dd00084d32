// Orvandel - core/FatalError.h
// The one way out for conditions the program cannot recover from.

#pragma once

#include <functional>
#include <string>

namespace orv {

// Runs the fatal teardown when one is installed, writes "\nError: <message>\n\n"
// (and what the teardown had to say) to standard error and ends the program
// with exit status 1, after the clean-up of the program-wide objects (work
// directory removed, start directory restored).
[[noreturn]] void fatalError(const std::string& message);
// The same without building a std::string, for use when memory has run out.
[[noreturn]] void fatalError(const char* message);

// What the screens do when the program ends on a fatal error: end curses
// and restore the terminal for good, so that the message is written on a
// normal console, then save what the user would lose (the replies of the
// session not yet in their reply packet); it returns what to tell the user
// besides the message (empty: nothing). The program's main routine installs
// it while the screens exist, and clears it (nullptr) before they go.
// fatalError takes it out before it runs it, so that it runs once.
using FatalTeardown = std::function<std::string()>;
void setFatalTeardown(FatalTeardown teardown);

// For harnesses that run the readers in-process (the fuzz targets): when a
// hook is set, fatalError hands it the message instead of ending the program.
// The hook must not return (it throws); if it does, the program aborts.
using FatalErrorHook = void (*)(const char* message);
void setFatalErrorHook(FatalErrorHook hook);

// Ends the program with status after the same clean-up, without a message.
[[noreturn]] void endProgram(int status);

}  // namespace orv
