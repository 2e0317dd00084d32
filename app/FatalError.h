// Orvandel - app/FatalError.h
// The one way out for conditions the program cannot recover from.

#pragma once

#include <string>

// Ends curses if the screen is active, writes "\nError: <message>\n\n" to
// standard error and ends the program with exit status 1.
[[noreturn]] void fatalError(const std::string& message);
