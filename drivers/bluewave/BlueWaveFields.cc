// Orvandel - drivers/bluewave/BlueWaveFields.cc

#include "drivers/bluewave/BlueWaveFields.h"

#include <cstring>

#include "core/FileUtil.h"

namespace orv {

// Converts between fixed-size, zero-padded byte fields and strings: a read stops at the field's
// end even without a zero byte, and a write keeps one free for it.
std::string bwFieldText(const unsigned char* p, size_t len) {
  size_t n = 0;
  while (n < len && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

std::string bwCleanFieldText(const unsigned char* p, size_t len) {
  std::string s = bwFieldText(p, len);
  cleanValue(s);
  return s;
}

void bwPutField(unsigned char* p, size_t len, const std::string& text, size_t limit) {
  if (len == 0) return;
  std::memset(p, 0, len);
  size_t n = text.size();
  if (n > limit) n = limit;
  // A 13-byte field takes at most 12 characters.
  if (n > len - 1) n = len - 1;
  std::memcpy(p, text.data(), n);
}

bool bwIsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Unsigned, so bytes from 128 up are not negative and do not count as control characters.
  for (unsigned char c : name)
    if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

}  // namespace orv
