// Orvandel - screen/TextFields.h
// Small helpers for building fixed-width list lines.

#pragma once

#include <string>

namespace orv {

// text cut to width characters and padded with blanks to width; with utf8
// the text is UTF-8 and cut and padded by display width (core/Utf8.h).
std::string fitLeft(const std::string& text, int width, bool utf8 = false);
// The mark that ends a text cut short: the code page 437 byte 0xAF, or
// U+00BB in UTF-8 text (both "»").
extern const char kCutMark[];
extern const char kCutMarkUtf8[];
// text padded with blanks to width; a longer text keeps width - 1
// characters and ends in the cut mark. With utf8 by display width.
std::string fitMarked(const std::string& text, int width, bool utf8 = false);
// text as it is when it has at most width characters (display columns
// with utf8), else cut to width - 1 and the cut mark; never padded.
std::string cutMarked(const std::string& text, int width, bool utf8 = false);
// The same keeping the end of text (a path, whose end names the file): a
// longer text begins with the mark "«" (0xAE) and its last width - 1
// characters. Bytes only.
std::string fitMarkedFront(const std::string& text, int width);

// text cut to width characters and padded on the left to width.
std::string fitRight(const std::string& text, int width, bool utf8 = false);

}  // namespace orv
