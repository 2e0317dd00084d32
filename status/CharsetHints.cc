// Orvandel - status/CharsetHints.cc

#include "status/CharsetHints.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/FileUtil.h"
#include "core/NetAddress.h"
#include "core/Utf8.h"
#include "platform/CharsetConversion.h"

namespace orv {

// Works out from a message's raw text which character set it names and where its origin line holds
// an address. namedCharset finds the control line and passes on everything after its keyword;
// charsetNamed cuts the name out and sorts it into a kind. ftnTextCoding and ftnFieldsCoding turn
// that kind into a coding and may rewrite the strings in place. A converted text keeps its control
// line, so ftnTextCoding must run only once on a text, or it would be converted twice.
// readOriginAddress parses at the offset originAddress returns.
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

NamedCharset charsetNamed(std::string_view name) {
  NamedCharset out;
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  // The name may come with the whole rest of the text behind it, so a blank or line end has to
  // stop it: " LATIN-2 2" gives "LATIN-2", which the table turns into ISO-8859-2.
  size_t end = 0;
  while (end < name.size() && name[end] != ' ' && name[end] != '\t' && name[end] != '\r' &&
         name[end] != '\n')
    ++end;
  name = name.substr(0, end);
  if (name.empty()) return out;
  using Kind = NamedCharset::Kind;
  static const struct {
    const char* name;
    Kind kind;
    const char* converter;  // the converter's name for Other
  } kNames[] = {
      {"UTF-8", Kind::Utf8, ""},
      {"UTF8", Kind::Utf8, ""},
      {"CP437", Kind::Cp437, ""},
      {"IBMPC", Kind::Cp437, ""},
      {"IBM437", Kind::Cp437, ""},
      {"PC-8", Kind::Cp437, ""},
      {"ASCII", Kind::Cp437, ""},
      {"US-ASCII", Kind::Cp437, ""},
      {"LATIN-1", Kind::Latin1, ""},
      {"LATIN1", Kind::Latin1, ""},
      {"ISO-8859-1", Kind::Latin1, ""},
      {"LATIN-2", Kind::Other, "ISO-8859-2"},
      {"LATIN-5", Kind::Other, "ISO-8859-9"},
      {"LATIN-9", Kind::Other, "ISO-8859-15"},
      {"ALT", Kind::Other, "CP866"},
      {"+7_FIDO", Kind::Other, "CP866"},
      {"+7", Kind::Other, "CP866"},
      {"MAC", Kind::Other, "MACINTOSH"},
  };
  for (const auto& k : kNames) {
    if (sameNoCase(name, k.name)) {
      out.kind = k.kind;
      out.name = k.converter;
      return out;
    }
  }
  // An unknown name is not checked here; whether the converter can read it shows only when a text
  // is converted.
  out.kind = Kind::Other;
  out.name = std::string(name);
  return out;
}

NamedCharset namedCharset(std::string_view text, char prefix) {
  for (size_t at = text.find(prefix); at != std::string_view::npos;
       at = text.find(prefix, at + 1)) {
    std::string_view rest = text.substr(at + 1);
    // The first control line decides even when its name is empty; later ones are not looked at.
    if (rest.substr(0, 5) == "CHRS:") return charsetNamed(rest.substr(5));
    if (rest.substr(0, 8) == "CHARSET:") return charsetNamed(rest.substr(8));
  }
  return {};
}

TextCoding ftnTextCoding(std::string& text, TextCoding coding, std::string_view named) {
  using Kind = NamedCharset::Kind;
  // Tested first, so a Latin-1 line anywhere wins over an earlier line naming another set.
  if (hasLatin1Hint(text, '\x01')) return withLatin1(coding, true);
  NamedCharset set = namedCharset(text);
  if (set.kind == Kind::None) set = charsetNamed(named);
  switch (set.kind) {
    // Reached by spellings the exact test above misses, such as "ISO-8859-1" or "latin-1", and by
    // named.
    case Kind::Latin1: return withLatin1(coding, true);
    case Kind::Utf8:
      if (isValidUtf8(text)) return TextCoding::Utf8;
      break;
    case Kind::Other:
      if (std::optional<std::string> utf8 =
              platform::convertText(text, set.name.c_str(), "UTF-8")) {
        text = std::move(*utf8);
        return TextCoding::Utf8;
      }
      break;
    case Kind::Cp437:
    case Kind::None: break;
  }
  return coding;
}

TextCoding ftnFieldsCoding(const NamedCharset& set, TextCoding coding,
                           std::initializer_list<std::string*> fields) {
  using Kind = NamedCharset::Kind;
  if (set.kind == Kind::Utf8) {
    for (const std::string* field : fields)
      if (!isValidUtf8(*field)) return coding;
    return TextCoding::Utf8;
  }
  if (set.kind != Kind::Other) return coding;
  // Results are collected first, so if the third field fails, the first two are still unchanged.
  std::vector<std::string> converted;
  for (const std::string* field : fields) {
    std::optional<std::string> utf8 = platform::convertText(*field, set.name.c_str(), "UTF-8");
    if (!utf8) return coding;
    converted.push_back(std::move(*utf8));
  }
  size_t i = 0;
  for (std::string* field : fields) *field = std::move(converted[i++]);
  return TextCoding::Utf8;
}

bool mimeCharset(std::string_view line, bool& latin1) {
  if (!startsWithNoCase(line, "Content-Type: ") && (line.empty() || line[0] != '\t')) return false;
  size_t at = line.find("charset=");
  if (at == std::string_view::npos) return false;
  std::string_view value = line.substr(at + 8);
  while (!value.empty() && (value[0] == ' ' || value[0] == '"')) value.remove_prefix(1);
  latin1 = startsWithNoCase(value, "ISO-8859-1") || startsWithNoCase(value, "WINDOWS-1252");
  // True means a charset was found, not that it is Latin-1: for "utf-8" latin1 is false.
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
      // Starts at the blank, past the line end, so the next '\n' found closes this line.
      start = star - 1;
      break;
    }
  }
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  std::string_view line = text.substr(start, end - start);
  // The last '(' counts because the system's name may hold others: "My (old) board (2:240/5)".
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
  // "2:240/5.12" reads four numbers; "2:240/5" reads three and point stays 0; "555-1234" reads one
  // and is refused before the unset variables are used.
  if (std::sscanf(text.c_str() + *at, "%u:%u/%u.%u", &zone, &net, &node, &point) < 3) return false;
  address.set(zone, net, node, point);
  return true;
}

}  // namespace orv
