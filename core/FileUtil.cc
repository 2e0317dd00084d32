// Orvandel - core/FileUtil.cc

#include "core/FileUtil.h"

#include <climits>
#include <cstdio>
#include <vector>

#include "core/Utf8.h"
#include "platform/Environment.h"
#include "platform/Files.h"

namespace orv {

namespace {

// Upper bound for paths built here. joinPath and joinCommand cut their text to it, while
// expandHome and markNoExtension hand their argument back unchanged when the result would not fit.
const size_t kMaxPath = 255;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Position of the last "/" or "\" of path, npos when it has none.
size_t lastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

}  // namespace

// Paths and names.

std::string joinPath(const std::string& dir, const std::string& name) {
  std::string out;
  // Signed, because a name longer than 254 characters makes the difference negative; it is then
  // taken as 0. A name of 10 leaves 244 for dir, and 244 + 1 + 10 gives 255. The name has
  // priority: dir loses its end first.
  long keep = 254 - static_cast<long>(name.size());
  if (keep < 0) keep = 0;
  out.assign(dir, 0, static_cast<size_t>(keep) < dir.size() ? keep : dir.size());
  out += '/';
  out += name;
  // Takes effect only for a name of 255 or more characters, where "/" and the name alone exceed
  // the limit.
  if (out.size() > kMaxPath) out.resize(kMaxPath);
  return out;
}

std::string dosPath(const std::string& path) { return path; }

std::string expandHome(const std::string& path) {
  if (path.size() < 2 || path[0] != '~' || !isSeparator(path[1])) return path;
  auto home = platform::environmentValue("HOME");
  // The 1 taken off is the "~", which HOME replaces; the separator after it stays and joins the
  // two parts.
  if (!home || home->size() + path.size() - 1 > kMaxPath) return path;
  return *home + path.substr(1);
}

std::string absolutePath(const std::string& path, const std::string& base) {
  if (path.empty() || path[0] == '/' || base.empty()) return path;
  std::string rest = path;
  while (rest.size() >= 2 && rest[0] == '.' && isSeparator(rest[1])) rest.erase(0, 2);
  // "./" has been stripped to nothing and "." is left as it stands; both mean base itself, so
  // nothing is joined on.
  if (rest.empty() || rest == ".") return base;
  return joinPath(base, rest);
}

std::string markDirPath(const std::string& path) {
  if (path.empty() || !isSeparator(path.back())) return path;
  // The separator already there stays, so "mail/" becomes "mail//."; the system reads repeated
  // slashes as one.
  return joinPath(path, ".");
}

std::string markNoExtension(const std::string& name) {
  size_t sep = lastSeparator(name);
  // The search for a dot starts after the last separator, so that a dot in a directory name does
  // not count: "v1.2/pack" becomes "v1.2/pack.".
  size_t start = sep == std::string::npos ? 0 : sep + 1;
  if (name.find('.', start) != std::string::npos) return name;
  if (start == name.size() || name.size() >= kMaxPath) return name;
  return name + '.';
}

std::string splitPath(const std::string& path, bool wantName) {
  size_t sep = lastSeparator(path);
  if (wantName) return sep == std::string::npos ? path : path.substr(sep + 1);
  if (sep == std::string::npos) return ".";
  // For "/etc" the part before the separator would be empty, which no longer names the root.
  if (sep == 0) return path.substr(0, 1);
  return path.substr(0, sep);
}

std::string stemOf(const std::string& name) { return name.substr(0, name.find('.')); }

std::string makeDosName(const std::string& name, const std::string& ext) {
  return stemOf(name).substr(0, 8) + "." + ext.substr(0, 3);
}

// Files.

std::time_t fileTime(const std::string& path) {
  platform::FileStatus st;
  return platform::statFile(path, &st) ? st.mtime : 0;
}

bool setFileTime(const std::string& path, std::time_t t) { return platform::setFileTimes(path, t); }

long fileSize(const std::string& path) {
  platform::FileStatus st;
  // -1 rather than 0, so that an empty file can be told from one whose status cannot be read.
  return platform::statFile(path, &st) ? st.size : -1;
}

void createEmptyFile(const std::string& dir, const std::string& name) {
  platform::createEmpty(joinPath(dir, name));
}

int copyFile(const std::string& source, const std::string& target, std::string* reason) {
  return platform::copyFile(source, target, reason) ? 0 : 1;
}

bool readRest(std::FILE* file, std::string* out) {
  out->clear();
  char block[65536];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) out->append(block, n);
  // fread returns 0 both at the end and on an error; only the stream's error flag tells them
  // apart. The flag is sticky, so an error from before this call also gives false.
  return !std::ferror(file);
}

bool readWholeFile(const std::string& path, std::string* out, std::string* reason) {
  return platform::readFile(path, out, reason);
}

bool clearDirectory(const std::string& dir) {
  // The names are collected before the first removal, so deleting entries cannot disturb the
  // listing.
  std::vector<std::string> names;
  if (!platform::listDirectory(dir, &names)) return false;
  for (const std::string& name : names) {
    // The result of each removal is ignored: true from this function means that dir was listed,
    // not that it is now empty.
    if (name[0] != '.') platform::removeEntry(joinPath(dir, name));
  }
  return true;
}

std::string tempName(const std::string& directory) {
  return platform::makeTempDirectory(directory).value_or(std::string());
}

std::string systemName() { return platform::systemName(); }

// Little-endian fields.

std::uint16_t readLE16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t readLE32(const unsigned char* p) {
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more shifted by
  // 24 would reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void writeLE16(unsigned char* p, unsigned v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void writeLE32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

long mbfToLong(const unsigned char* p) {
  int exponent = p[3];
  if (exponent <= 128) return 0;
  // The format leaves out the mantissa's leading 1 and keeps the sign in its place; setting 0x80
  // restores the 1 and drops the sign. The bytes 00 00 20 84 give mantissa 0xA00000 and exponent
  // 132, and shifting right by 20 yields 10.
  unsigned long mantissa = p[0] | (p[1] << 8) | ((p[2] | 0x80UL) << 16);
  if (exponent <= 152) return static_cast<long>(mantissa >> (152 - exponent));
  int shift = exponent - 152;
  // The mantissa has 24 significant bits; a long holds 63.
  if (shift > 63 - 24) return LONG_MAX;
  return static_cast<long>(mantissa << shift);
}

// Texts.

void cleanValue(std::string& s) {
  for (char& c : s) {
    // Without the cast, bytes from 0x80 on would be negative where char is signed, and would be
    // blanked as well.
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  size_t end = s.size();
  while (end > 1 && s[end - 1] == ' ') --end;
  s.resize(end);
}

std::string trimBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

void chopNewline(std::string& s) {
  size_t nl = s.rfind('\n');
  if (nl != std::string::npos) s.resize(nl);
}

std::string textModeOf(const std::string& raw) {
  std::string text;
  text.reserve(raw.size());
  // Only the carriage return next to the line feed goes: "\r\r\n" becomes "\r\n", and one at the
  // very end of raw stays.
  for (size_t i = 0; i < raw.size(); ++i)
    if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) text += raw[i];
  return text;
}

void upcaseString(std::string& s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && sameNoCase(s.substr(0, prefix.size()), prefix);
}

bool endsWithNoCase(std::string_view s, std::string_view tail) {
  // The size test must come first: with a longer tail the unsigned subtraction would wrap and
  // substr would throw.
  return s.size() >= tail.size() && sameNoCase(s.substr(s.size() - tail.size()), tail);
}

// Takes off one prefix per call, so "Re: Re: x" becomes "Re: x"; "Re:x" has no blank and stays.
std::string skipReplyPrefix(const std::string& s) {
  if (s.size() >= 4 && (s[0] == 'R' || s[0] == 'r') && (s[1] == 'E' || s[1] == 'e') &&
      s[2] == ':' && s[3] == ' ')
    return s.substr(4);
  return s;
}

std::string splitAt(const std::string& s, char sep, bool wantHead) {
  size_t at = s.find(sep);
  if (wantHead) return at == std::string::npos ? s : s.substr(0, at);
  return at == std::string::npos ? std::string() : s.substr(at + 1);
}

void appendIfShorter(const std::string& text, std::string& out, std::size_t limit, char ch) {
  // The length tested is that of text, not of out, which may be another string.
  if (text.size() < limit) out += ch;
}

std::string joinCommand(const std::string& command, const std::string& argument) {
  return command.substr(0, kMaxPath) + " " + argument.substr(0, kMaxPath);
}

std::string tildePath(const std::string& path, const std::string& home) {
  std::string h = home;
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  // With the root as home, every absolute path would count as below it.
  if (h.empty() || h == "/") return path;
  if (path == h) return "~";
  // The "/" is part of the comparison, so that "/home/u2" is not taken to lie below "/home/u".
  if (path.compare(0, h.size() + 1, h + "/") == 0) return "~" + path.substr(h.size());
  return path;
}

std::string visibleControlBytes(std::string_view s) {
  std::string out;
  for (const char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      out += '^';
      // Adding '@' (0x40) turns 0x1B into '['. DEL lies outside that range and needs its own sign.
      out += static_cast<char>(c == 0x7F ? '?' : c + '@');
    } else {
      out += ch;
    }
  }
  return out;
}

std::string visibleControls(std::string_view s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  auto hex = [&out](unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) {
      out += '^';
      out += static_cast<char>(c == 0x7F ? '?' : c + '@');
      ++i;
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    char32_t ch = 0;
    const size_t length = decodeUtf8(s, i, &ch);
    if (length == 0) {
      // Only this one byte is consumed, so decoding starts afresh at the next one and a valid
      // character after a stray byte survives.
      hex(c);
      ++i;
    } else if (ch < 0xA0) {
      // ASCII was dealt with above, so ch is 0x80 to 0x9F here. The pair C2 9B is shown as "\x9B",
      // the same as a lone byte 9B.
      hex(static_cast<unsigned char>(ch));  // a C1 control
      i += length;
    } else if (isBidiControl(ch) || isInvisibleFormat(ch)) {
      // What would turn the text around or hide in it, by its number.
      char number[16];
      std::snprintf(number, sizeof number, "\\u%04X", static_cast<unsigned>(ch));
      out += number;
      i += length;
    } else {
      out.append(s.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace orv
