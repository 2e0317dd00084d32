// Orvandel - app/FatalError.h
// The one way out for conditions the program cannot recover from.

#pragma once

#include <string>

// Ends curses when the screen controller exists, writes "\nError: <message>\n\n"
// to standard error and ends the program with exit status 1, after the
// clean-up of the program-wide objects (work directory removed, start
// directory restored).
[[noreturn]] void fatalError(const std::string& message);
// The same without building a std::string, for use when memory has run out.
[[noreturn]] void fatalError(const char* message);

// Ends the program with status after the same clean-up, without a message.
[[noreturn]] void endProgram(int status);
