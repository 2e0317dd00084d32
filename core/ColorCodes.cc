// Orvandel - core/ColorCodes.cc

#include "core/ColorCodes.h"

#include <cstring>

namespace orv {

namespace {

// Separates colour codes, a 0x01 byte and one character, from message text. takeColorCodes goes
// line by line, copies kludge lines whole because they begin with the same byte, and passes other
// codes to applyColorCode, recording where in the cleaned text the attribute changes. The
// attribute carries over from one line to the next.
bool isUpperOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = text[i], b = prefix[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// The colour number of a foreground letter, -1 for any other character.
int foregroundOf(char c) {
  switch (c) {
    case 'K': return 0;
    case 'B': return 1;
    case 'G': return 2;
    case 'C': return 3;
    case 'R': return 4;
    case 'M': return 5;
    case 'Y': return 6;
    case 'W': return 7;
  }
  return -1;
}

}  // namespace

bool isKludgeLine(std::string_view line) {
  if (line.empty() || line[0] != '\x01') return false;
  std::string_view rest = line.substr(1);
  // The lines a QWK driver marks at the top of a text.
  if (!rest.empty() && rest[0] == '@') return true;
  for (const char* qwke : {"To:", "From:", "Subject:"})
    if (startsWithNoCase(rest, qwke)) return true;

  std::size_t n = 0;
  while (n < rest.size() && rest[n] != ':' && rest[n] != ' ' && rest[n] != '\t' &&
         rest[n] != '\n' && rest[n] != '\r')
    ++n;
  // A word that runs to the end of the line has nothing after it to mark it as a kludge.
  if (n == 0 || n == rest.size()) return false;
  const std::string_view word = rest.substr(0, n);
  const char after = rest[n];
  if (after != ':' && after != ' ' && after != '\t') return false;
  static const char* const kWords[] = {
      "MSGID", "REPLY", "PID",  "TID",  "CHRS",    "CHARSET",   "CODEPAGE",
      "TZUTC", "TZ",    "INTL", "FMPT", "TOPT",    "FLAGS",     "SPLIT",
      "PATH",  "Via",   "EID",  "NOTE", "REPLYTO", "REPLYADDR", "ACUPDATE"};
  for (const char* known : kWords)
    if (word == known) return true;
  if (word.size() > 4 && word.compare(0, 4, "RFC-") == 0) return true;
  // Unlisted words need a colon, three or more characters and no lower case: 0x01 with "ABC:" is a
  // kludge, with "Abc:" a colour code before text.
  if (after != ':' || word.size() < 3) return false;
  for (char c : word)
    if (!isUpperOrDigit(c)) return false;
  return true;
}

int applyColorCode(int attribute, unsigned char code) {
  char c = static_cast<char>(code);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // kOwnColor stands for no colour set, so the bits are built on kCodeNormal instead.
  const int from = attribute == kOwnColor ? kCodeNormal : attribute;
  if (int fg = foregroundOf(c); fg >= 0) return (from & ~0x07) | fg;
  if (c >= '0' && c <= '7') {
    // Digits count colours in another order than the attribute: '1' gives 4, the number of 'R', so
    // 0x07 becomes 0x47.
    static const int kBackground[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return (from & ~0x70) | (kBackground[c - '0'] << 4);
  }
  switch (c) {
    case 'H': return from | 0x08;
    case 'I': return from | 0x80;
    case 'E': return from | 0x100;
    case 'N':
    case '-':
    case '_': return kOwnColor;
  }
  // An unknown code leaves the attribute as it was, kOwnColor included.
  return attribute;
}

CodedText takeColorCodes(std::string_view text) {
  CodedText out;
  out.text.reserve(text.size());
  int attribute = kOwnColor;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(pos, end - pos);
    pos = end;
    if (line[0] == '\x02' || isKludgeLine(line) || line.find('\x01') == std::string_view::npos) {
      out.text.append(line);
      continue;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '\x01') {
        out.text += line[i];
        continue;
      }
      if (i + 1 >= line.size() || line[i + 1] == '\n') continue;  // a 0x01 alone
      // The code character is consumed here even when unknown, so it never reaches the text.
      const int now = applyColorCode(attribute, static_cast<unsigned char>(line[++i]));
      if (now == attribute) continue;
      attribute = now;
      // Codes with no text between them share one change: from 0x07, 'R' gives 0x04 and 'H' then
      // 0x0C, and only 0x0C is kept.
      if (!out.changes.empty() && out.changes.back().at == out.text.size())
        out.changes.back().attribute = now;
      else
        out.changes.push_back({out.text.size(), now});
    }
  }
  return out;
}

std::string withoutColorCodes(std::string_view text) {
  if (std::memchr(text.data(), '\x01', text.size()) == nullptr) return std::string(text);
  return takeColorCodes(text).text;
}

}  // namespace orv
