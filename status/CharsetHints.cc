// Orvandel - status/CharsetHints.cc

#include "status/CharsetHints.h"

#include <cstdio>
#include <string>

#include "core/FileUtil.h"
#include "core/NetAddress.h"

namespace orv {

bool hasLatin1Hint(std::string_view text, char prefix) {
  // Most texts have no prefix byte at all; every one there is looked at.
  for (size_t at = text.find(prefix); at != std::string_view::npos;
       at = text.find(prefix, at + 1)) {
    std::string_view rest = text.substr(at + 1);
    if (rest.substr(0, 13) == "CHRS: LATIN-1" || rest.substr(0, 16) == "CHARSET: LATIN-1")
      return true;
  }
  return false;
}

bool mimeCharset(std::string_view line, bool& latin1) {
  if (!startsWithNoCase(line, "Content-Type: ") && (line.empty() || line[0] != '\t')) return false;
  size_t at = line.find("charset=");
  if (at == std::string_view::npos) return false;
  std::string_view value = line.substr(at + 8);
  while (!value.empty() && (value[0] == ' ' || value[0] == '"')) value.remove_prefix(1);
  latin1 = startsWithNoCase(value, "ISO-8859-1") || startsWithNoCase(value, "WINDOWS-1252");
  return true;
}

std::optional<std::size_t> originAddress(std::string_view text) {
  // The first "\n * Origin: ", found through its '*', which is rare in
  // running text (a line end is not).
  size_t start = std::string_view::npos;
  for (size_t star = text.find('*'); star != std::string_view::npos;
       star = text.find('*', star + 1)) {
    if (star >= 2 && text[star - 2] == '\n' && text[star - 1] == ' ' &&
        text.substr(star + 1, 9) == " Origin: ") {
      start = star - 1;
      break;
    }
  }
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  std::string_view line = text.substr(start, end - start);
  size_t paren = line.rfind('(');
  if (paren == std::string_view::npos) return std::nullopt;
  for (size_t i = paren + 1; i < line.size(); ++i) {
    if (line[i] >= '0' && line[i] <= '9') return start + i;
  }
  return std::nullopt;
}

bool readOriginAddress(const std::string& text, NetAddress& address) {
  std::optional<std::size_t> at = originAddress(text);
  if (!at) return false;
  unsigned zone, net, node, point = 0;
  if (std::sscanf(text.c_str() + *at, "%u:%u/%u.%u", &zone, &net, &node, &point) < 3) return false;
  address.set(zone, net, node, point);
  return true;
}

}  // namespace orv
