// Orvandel - status/CharsetHints.h
// What a letter's own text says about its character set and origin: FTN
// control lines, MIME Content-Type headers and the Origin line.

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

class NetAddress;

// True when text contains the prefix byte followed by "CHRS: LATIN-1" or by
// "CHARSET: LATIN-1" (exact case, anywhere; a level number after the name
// does not matter). The prefix is 0x01 for control lines, 0x02 in Blue Wave
// reply texts.
bool hasLatin1Hint(std::string_view text, char prefix = '\x01');

// For one header line that begins with "Content-Type: " (any letter case) or
// is a continuation line beginning with a TAB: when it contains "charset=",
// sets latin1 to whether the value (after blanks and quotes) begins with
// ISO-8859-1 or WINDOWS-1252 (any letter case) and returns true. Any other
// line, or one without "charset=", returns false and leaves latin1 alone.
bool mimeCharset(std::string_view line, bool& latin1);

// The position in text of the first digit after the last '(' of its Origin
// line: the first line, other than the first line of the text, that begins
// with " * Origin: ". None when there is no such line, no '(' on it or no digit
// after the '('.
std::optional<std::size_t> originAddress(std::string_view text);

// Sets address to the zone:net/node (with .point, else point 0) that stands
// at originAddress(text). False, address untouched, when there is none or
// it is no full zone:net/node ("(555-1234)" is no address).
bool readOriginAddress(const std::string& text, NetAddress& address);

}  // namespace orv
