// Orvandel - screen/Utf8Text.h
// The console's bytes as UTF-8 text and back, for programs that read and
// write the terminal's own character set (the user's editor). The characters
// are the ones the screen shows for the bytes 0x80-0xFF: code page 437, or
// Latin-1 with its 0x80-0x9F range as the screen shows it.

#pragma once

#include <cstddef>
#include <string>

// Each byte 0x80-0xFF becomes the UTF-8 form of its character; control
// codes and ASCII stay as they are. Every byte comes back as itself through
// utf8ToConsole.
std::string consoleToUtf8(const std::string& bytes, bool latin1);

// Each UTF-8 sequence becomes the console byte of its character, or '?' when
// the console set has none (the glyphs the screen shows for control codes
// are not taken for those codes). Bytes that do not form valid UTF-8 are kept
// as they are.
std::string utf8ToConsole(const std::string& text, bool latin1);

// The length of the valid UTF-8 sequence of a character outside ASCII at
// text[at] (of size bytes), with the character in *ch; 0 when the bytes there
// are not one (overlong forms, surrogates and values above U+10FFFF are not).
std::size_t utf8SequenceAt(const char* text, std::size_t size, std::size_t at, char32_t* ch);
