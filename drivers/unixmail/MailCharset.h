// Orvandel - drivers/unixmail/MailCharset.h
// The characters of mail text as UTF-8: the MIME library set up once, and
// conversion from the charset a letter names (GMime maps the many names of
// a charset to the one iconv knows; iconv converts).

#pragma once

#include <string>
#include <string_view>

namespace orv {

// Sets up GMime once for the whole process; every use of it calls this first.
void useMimeLibrary();

// True when text is well-formed UTF-8 (plain ASCII is).
bool isUtf8(std::string_view text);
// True when text has a byte of 0x80 or above.
bool hasHighBytes(std::string_view text);

// True for the 7-bit sets that code other characters in ASCII bytes
// (ISO-2022-JP and the other ISO-2022 sets, UTF-7, HZ): a text in them
// has to be converted even when it has no byte above ASCII.
bool codesInSevenBits(std::string_view charset);

// text, written in charset, as UTF-8. A charset that is empty, unknown or
// names UTF-8 itself: text as it is when it is well-formed UTF-8, else taken
// as Windows-1252 (which Latin-1 mail mostly is). A byte that has no
// character in its charset becomes '?', so the result is always UTF-8.
std::string toUtf8(std::string_view text, std::string_view charset);

}  // namespace orv
