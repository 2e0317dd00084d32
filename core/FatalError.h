// Orvandel - core/FatalError.h
// The one way out for conditions the program cannot recover from.

#pragma once

#include <string>

namespace orv {

// Ends curses when the screen controller exists, writes "\nError: <message>\n\n"
// to standard error and ends the program with exit status 1, after the
// clean-up of the program-wide objects (work directory removed, start
// directory restored).
[[noreturn]] void fatalError(const std::string& message);
// The same without building a std::string, for use when memory has run out.
[[noreturn]] void fatalError(const char* message);

// For harnesses that run the readers in-process (the fuzz targets): when a
// hook is set, fatalError hands it the message instead of ending the program.
// The hook must not return (it throws); if it does, the program aborts.
using FatalErrorHook = void (*)(const char* message);
void setFatalErrorHook(FatalErrorHook hook);

// Ends the program with status after the same clean-up, without a message.
[[noreturn]] void endProgram(int status);

}  // namespace orv
