// Orvandel - tests/support/XtiFile.cc

#include "tests/support/XtiFile.h"

#include "tests/support/ByteRecord.h"

namespace orvtest {

// Turns status words into a flat run of little-endian byte pairs and splits such a run back into
// areas, for which the caller must supply the letter counts because the bytes hold no area
// boundaries.
XtiFile& XtiFile::area(std::vector<uint16_t> words) {
  areas.push_back(std::move(words));
  return *this;
}

std::string XtiFile::bytes() const {
  std::string out;
  for (const std::vector<uint16_t>& words : areas)
    for (uint16_t w : words) appendLE16(out, w);
  return out;
}

std::string XtiFile::fileName(const std::string& base) { return base.substr(0, 8) + ".xti"; }

XtiFile XtiFile::parse(const std::string& bytes, const std::vector<size_t>& letterCounts) {
  XtiFile s;
  size_t pos = 0;
  for (size_t count : letterCounts) {
    std::vector<uint16_t> words;
    for (size_t i = 0; i < count; ++i, pos += 2) {
      // The two bytes are tested apart, so an odd last byte still gives the low half of a word.
      unsigned lo = pos < bytes.size() ? static_cast<unsigned char>(bytes[pos]) : 0;
      unsigned hi = pos + 1 < bytes.size() ? static_cast<unsigned char>(bytes[pos + 1]) : 0;
      words.push_back(static_cast<uint16_t>(lo | (hi << 8)));
    }
    s.areas.push_back(std::move(words));
  }
  return s;
}

}  // namespace orvtest
