// Orvandel - drivers/bluewave/BlueWaveFields.h
// Zero-padded text fields of the Blue Wave records: reading them out of a
// record and writing them into one.

#pragma once

#include <cstddef>
#include <string>

namespace orv {

// The text of a field of len bytes: up to its first zero byte, or all len
// bytes when the field is full.
std::string bwFieldText(const unsigned char* p, size_t len);

// The field text with every byte below 32 turned into a blank and trailing
// blanks removed, the first character excepted (names and subjects of
// letter headers).
std::string bwCleanFieldText(const unsigned char* p, size_t len);

// Fills the len bytes at p with zeros and copies at most limit characters of
// text into them; limit is cut to len - 1, so the text stays terminated.
void bwPutField(unsigned char* p, size_t len, const std::string& text,
                size_t limit = static_cast<size_t>(-1));

// True when name can be used as a file name inside a directory: not empty,
// not "." or "..", and free of path separators, drive colons and control
// characters. Names that come from packet data are checked with it before
// they name a file.
bool bwIsPlainFileName(const std::string& name);

}  // namespace orv
