// Orvandel - drivers/qwk/QwkText.cc

#include "drivers/qwk/QwkText.h"

#include <cstdint>
#include <cstring>

#include "drivers/LetterText.h"
#include "drivers/qwk/QwkHeader.h"
#include "core/FileUtil.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"

namespace orv {

namespace QwkText {

namespace {
// Converts message text between the blocks of a packet and plain text with line feeds, and between
// code page 437 and UTF-8. The byte 0xE3 shapes most of it: a line end in packet text, pi in code
// page 437 and a lead byte in UTF-8. The UTF-8 functions therefore try for a valid sequence first
// and take 0xE3 as a line end only when none begins there. Encoding pads to whole blocks, and
// decoding trims that padding again.
constexpr char LINE_END = static_cast<char>(0xE3);
constexpr char SOFT_CR = static_cast<char>(0x8D);

// The length of a valid UTF-8 sequence at raw[i], 0 when none begins there.
size_t sequenceAt(const char* raw, size_t n, size_t i) {
  char32_t ch = 0;
  return decodeUtf8(std::string_view(raw, n), i, &ch);
}

// Carriage returns in place: those before a line feed go (CR LF, and CR
// before 0xE3 once that is a line feed), a lone one is a line end of its
// own (a writer that ends lines with CR alone). The new length.
size_t carriageReturns(char* p, size_t n) {
  if (std::memchr(p, '\r', n) == nullptr) return n;
  size_t out = 0;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != '\r') {
      p[out++] = p[i];
      continue;
    }
    size_t run = i;
    while (run < n && p[run] == '\r') ++run;
    if (run == n || p[run] == '\n') {
      i = run - 1;  // CR LF (or a run of CRs before it) is one line end
      continue;
    }
    p[out++] = '\n';
  }
  return out;
}

void trimEnd(std::string& text) {
  size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\n')) --n;
  text.resize(n);
}

}  // namespace

void decodeLetter(const char* raw, size_t n, bool stripSoftCR, std::string& text) {
  if (n == 0) {
    text.clear();
    return;
  }
  text.assign(raw, n);
  char* p = &text[0];
  replaceAll(p, n, LINE_END, '\n');
  replaceAll(p, n, '\0', ' ');
  n = carriageReturns(p, n);
  if (stripSoftCR) n = removeAll(p, n, SOFT_CR);
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\n')) --n;
  text.resize(n);
}

std::string decodeLetter(const std::string& raw, bool stripSoftCR) {
  std::string text;
  decodeLetter(raw.data(), raw.size(), stripSoftCR, text);
  return text;
}

// True needs at least one multi-byte sequence, so plain ASCII gives false. C3 A9 E3 passes, the
// last byte being a line end; a lone 0x82, e with acute accent in code page 437, fails.
bool looksUtf8(const char* raw, size_t n) {
  bool sequences = false;
  for (size_t i = 0; i < n;) {
    // Runs of ASCII, eight bytes at a time: most texts are nothing else.
    std::uint64_t word;
    // The mask tests the top bit of eight bytes at once; memcpy allows the read at an unaligned
    // address.
    if (i + 8 <= n && (std::memcpy(&word, raw + i, 8), (word & 0x8080808080808080ull) == 0)) {
      i += 8;
      continue;
    }
    if (static_cast<unsigned char>(raw[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t length = sequenceAt(raw, n, i);
    if (length == 0) {
      if (raw[i] != LINE_END) return false;
      ++i;
      continue;
    }
    sequences = true;
    i += length;
  }
  return sequences;
}

void decodeUtf8Letter(const char* raw, size_t n, bool stripSoftCR, std::string& text) {
  text.clear();
  text.reserve(n);
  for (size_t i = 0; i < n;) {
    char c = raw[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      if (c == '\0') {
        text += ' ';
      } else if (c != '\r') {
        text += c;
      } else {
        // As in a code page 437 text: CR before a line end goes, a lone CR
        // is a line end.
        size_t run = i;
        while (run < n && raw[run] == '\r') ++run;
        bool lineEnd =
            run == n || raw[run] == '\n' || (raw[run] == LINE_END && sequenceAt(raw, n, run) == 0);
        if (lineEnd) {
          i = run;
          continue;
        }
        text += '\n';
      }
      ++i;
      continue;
    }
    size_t length = sequenceAt(raw, n, i);
    if (length > 0) {
      text.append(raw + i, length);
      i += length;
      continue;
    }
    if (c == LINE_END)
      text += '\n';
    else if (!(stripSoftCR && c == SOFT_CR))
      text += consoleToUtf8(std::string(1, c), false);
    ++i;
  }
  trimEnd(text);
}

std::string cp437ToUtf8(const std::string& text) { return consoleToUtf8(text, false); }

std::string utf8ToCp437(const std::string& text) { return utf8ToCharset(text, false); }

std::string cleanedValue(const std::string& s) {
  std::string out = trimBlanks(s);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return out;
}

std::string headerFieldAsUtf8(const std::string& field) {
  // Back over the continuation bytes at the end to the byte that leads them.
  size_t lead = field.size();
  size_t back = 0;
  // Three steps are enough, as a UTF-8 character has at most three continuation bytes.
  while (lead > 0 && back < 3 && (static_cast<unsigned char>(field[lead - 1]) & 0xC0) == 0x80) {
    --lead;
    ++back;
  }
  std::string f = field;
  if (lead > 0 && static_cast<unsigned char>(field[lead - 1]) >= 0xC0 &&
      sequenceAt(field.data(), field.size(), lead - 1) == 0)
    f.resize(lead - 1);
  // The shortened copy counts only if the rest proves to be UTF-8. For ASCII followed by a single
  // C3 it does not, and the whole field, last byte included, is converted from code page 437.
  if (looksUtf8(f.data(), f.size()) && f.find(LINE_END) == std::string::npos) return f;
  return cp437ToUtf8(field);
}

bool needsUtf8(const std::string& utf8Text) { return !utf8FitsCharset(utf8Text, false); }

std::string withoutLineEndByte(const std::string& text) {
  if (text.find(LINE_END) == std::string::npos) return text;
  std::string out;
  for (char c : text) {
    if (c == LINE_END)
      out += kPiSubstitute;
    else
      out += c;
  }
  return out;
}

std::string encodeReply(const std::string& text, char lineEnd) {
  if (text.empty()) return std::string();
  std::string out = text;
  for (char& c : out) {
    if (c == '\n') c = lineEnd;
  }
  // Rounds up to whole blocks: 130 bytes give (130 + 127) / 128 = 2 blocks, 256 bytes.
  long blocks = (static_cast<long>(out.size()) + QWK_BLOCK - 1) / QWK_BLOCK;
  size_t full = static_cast<size_t>(blocks * QWK_BLOCK);
  // A text without a closing line end gets one if there is room; one that fills its last block
  // exactly gets nothing added.
  if (out.size() < full) out += out.back() == lineEnd ? ' ' : lineEnd;
  out.resize(full, ' ');
  return out;
}

std::string decodeReply(const std::string& raw) {
  // Line ends at the end go with the padding and one line feed is put back, so blank lines closing
  // a reply do not survive a save and reload.
  size_t end = raw.find_last_not_of(std::string(" ") + LINE_END);
  if (end == std::string::npos) return std::string();
  std::string text = raw.substr(0, end + 1);
  for (char& c : text) {
    if (c == LINE_END) c = '\n';
  }
  text += '\n';
  return text;
}

std::string decodeUtf8Reply(const std::string& raw) {
  std::string text;
  decodeUtf8Letter(raw.data(), raw.size(), false, text);
  if (!text.empty()) text += '\n';
  return text;
}

}  // namespace QwkText

}  // namespace orv
