// Orvandel - drivers/bluewave/BlueWaveText.cc

#include "drivers/bluewave/BlueWaveText.h"

#include "drivers/LetterText.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

namespace orv {

// Turns the raw bytes of a letter into display text and finds sender addresses in such text.
// bwLetterText edits its own copy in place and shortens the length as it goes, leaving the input
// untouched. The two finders take a line feed as the line end, so they suit its result, and they
// return nothing when the expected form is not there.
std::string bwLetterText(const unsigned char* data, size_t n, bool stripSoftCR) {
  size_t i = (n > 0 && data[0] == ' ') ? 1 : 0;
  std::string text;
  if (n <= i) return text;
  text.assign(reinterpret_cast<const char*>(data) + i, n - i);
  char* p = &text[0];
  size_t len = text.size();
  replaceAll(p, len, '\0', ' ');
  if (stripSoftCR) len = removeAll(p, len, static_cast<char>(0x8D));
  // A carriage return ends a line; line feeds then mean nothing, unless the
  // text has no carriage return at all.
  if (std::memchr(p, '\r', len)) {
    // Line feeds must go first, or the line ends made from carriage returns would be removed too.
    len = removeAll(p, len, '\n');
    replaceAll(p, len, '\r', '\n');
  }
  while (len > 0 && (p[len - 1] == ' ' || p[len - 1] == '\n')) --len;
  text.resize(len);
  return text;
}

std::optional<unsigned> bwFmptPoint(const std::string& text) {
  static const char kLine[] = "\001FMPT ";
  const size_t kLen = sizeof kLine - 1;
  for (size_t at = text.find(kLine); at != std::string::npos; at = text.find(kLine, at + 1)) {
    if (at != 0 && text[at - 1] != '\n') continue;  // not at a line start
    size_t i = at + kLen;
    unsigned long long value = 0;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      value = value * 10 + static_cast<unsigned>(text[i] - '0');
      // Stops before value can wrap: with a 32-bit unsigned, 4294967296 ends the loop here and is
      // refused below.
      if (value > std::numeric_limits<unsigned>::max()) break;
      ++i;
      ++digits;
    }
    if (digits == 0 || value > std::numeric_limits<unsigned>::max()) continue;
    // After "12x" the search goes on to the next such line.
    if (i == text.size() || text[i] == '\n') return static_cast<unsigned>(value);
  }
  return std::nullopt;
}

std::optional<std::string> bwOriginAddress(const std::string& text, size_t pos) {
  if (pos >= text.size()) return std::nullopt;
  size_t end = text.find_first_of(")\n", pos);
  std::string address = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  unsigned zone, net, node;
  // The numbers just prove the form; "2:250/1.5" passes and is returned whole, point included.
  if (std::sscanf(address.c_str(), "%u:%u/%u", &zone, &net, &node) != 3) return std::nullopt;
  return address;
}

}  // namespace orv
