// Orvandel - drivers/bluewave/BlueWaveText.cc

#include "drivers/bluewave/BlueWaveText.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

std::string bwLetterText(const unsigned char* data, size_t n, bool stripSoftCR) {
  size_t i = (n > 0 && data[0] == ' ') ? 1 : 0;
  const bool hasCR = n > 0 && std::memchr(data, '\r', n) != nullptr;
  std::string text;
  text.reserve(n - i);
  for (; i < n; ++i) {
    unsigned char c = data[i];
    switch (c) {
      case 0:
        text += ' ';
        break;
      case 0x8D:
        if (!stripSoftCR) text += static_cast<char>(c);
        break;
      case '\r':
        text += '\n';
        break;
      case '\n':
        if (!hasCR) text += '\n';
        break;
      default:
        text += static_cast<char>(c);
    }
  }
  size_t end = text.find_last_not_of(" \n");
  text.erase(end == std::string::npos ? 0 : end + 1);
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
      if (value > std::numeric_limits<unsigned>::max()) break;
      ++i;
      ++digits;
    }
    if (digits == 0 || value > std::numeric_limits<unsigned>::max()) continue;
    if (i == text.size() || text[i] == '\n') return static_cast<unsigned>(value);
  }
  return std::nullopt;
}

std::optional<std::string> bwOriginAddress(const std::string& text, size_t pos) {
  if (pos >= text.size()) return std::nullopt;
  size_t end = text.find_first_of(")\n", pos);
  std::string address = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  unsigned zone, net, node;
  if (std::sscanf(address.c_str(), "%u:%u/%u", &zone, &net, &node) != 3) return std::nullopt;
  return address;
}
