// Orvandel - lists/TextFields.h
// Small helpers for building fixed-width list lines.

#pragma once

#include <string>

namespace orv {

// text cut to width characters and padded with blanks to width; with utf8
// the text is UTF-8 and cut and padded by display width (core/Utf8.h).
std::string fitLeft(const std::string& text, int width, bool utf8 = false);
// text cut to width characters and padded on the left to width.
std::string fitRight(const std::string& text, int width, bool utf8 = false);

}  // namespace orv
