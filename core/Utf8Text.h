// Orvandel - core/Utf8Text.h
// The console's bytes as UTF-8 text and back: for programs that read and
// write the terminal's own character set (the user's editor), and for
// letters held in UTF-8 where a text of the 8-bit sets meets them. The
// characters are the ones the screen shows for the bytes 0x80-0xFF: code
// page 437, or Latin-1 with its 0x80-0x9F range as the screen shows it.

#pragma once

#include <string>

namespace orv {

// Each byte 0x80-0xFF becomes the UTF-8 form of its character; control
// codes and ASCII stay as they are. Every byte comes back as itself through
// utf8ToConsole.
std::string consoleToUtf8(const std::string& bytes, bool latin1);

// Each UTF-8 sequence becomes the console byte of its character, or '?' when
// the console set has none (the glyphs the screen shows for control codes
// are not taken for those codes). Bytes that do not form valid UTF-8 are kept
// as they are.
std::string utf8ToConsole(const std::string& text, bool latin1);

// A UTF-8 letter's text in the byte set (code page 437, or Latin-1 with
// latin1): each character as its byte, '?' for a character the set lacks
// and for each byte that is not valid UTF-8. A zero-width character after
// another one (a combining mark on its letter) is left out, since the set
// cannot put it on the letter. ASCII and control codes stay as they are.
std::string utf8ToCharset(const std::string& text, bool latin1);

// True when utf8ToCharset loses nothing of text: it is valid UTF-8 and each
// of its characters has a byte in the set (a reply that can be stored in
// code page 437 as it is).
bool utf8FitsCharset(const std::string& text, bool latin1);

// UTF-8 text in which each byte that is not valid UTF-8 is taken as a byte
// of the console's set (code page 437, or Latin-1 with latin1) and becomes
// the UTF-8 form of its character: what an editor on a console of 8-bit
// bytes left in a UTF-8 letter file comes back as valid UTF-8.
std::string utf8WithConsoleBytes(const std::string& text, bool latin1);

}  // namespace orv
