// Orvandel - lists/TextFields.h
// Small helpers for building fixed-width list lines.

#pragma once

#include <string>

// text cut to width characters and padded with blanks to width.
std::string fitLeft(const std::string& text, int width);
// text cut to width characters and padded on the left to width.
std::string fitRight(const std::string& text, int width);
