// Orvandel - screen/Utf8Text.cc

#include "screen/Utf8Text.h"

#include "screen/Glyphs.h"

namespace {

// The character the editor gets for a byte 0x80-0xFF. Latin-1's unused
// C1 codes share one mark on the screen; the editor gets the code itself,
// so the byte comes back unchanged.
char32_t editorChar(unsigned char byte, bool latin1) {
  if (!latin1) return static_cast<char32_t>(cp437Glyph(byte));
  wchar_t glyph = latin1Glyph(byte);
  if (glyphByte(glyph, true) != byte) return byte;
  return static_cast<char32_t>(glyph);
}

// The console byte for a character from outside ASCII, -1 when there is none.
int consoleByte(char32_t ch, bool latin1) {
  if (latin1 && ch >= 0x80 && ch <= 0xFF) return static_cast<int>(ch);
  int byte = glyphByte(static_cast<wchar_t>(ch), latin1);
  return byte >= 0x80 ? byte : -1;
}

// Every character of the two tables lies below U+10000: two or three bytes.
void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
  } else {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (ch & 0x3F));
}

}  // namespace

std::size_t utf8SequenceAt(const char* text, std::size_t size, std::size_t at, char32_t* ch) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (at + length > size) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i > 1 && (byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  *ch = value;
  return length;
}

std::string consoleToUtf8(const std::string& bytes, bool latin1) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      out += c;
    else
      appendUtf8(out, editorChar(byte, latin1));
  }
  return out;
}

std::string utf8ToConsole(const std::string& text, bool latin1) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t ch = 0;
    std::size_t length = static_cast<unsigned char>(text[i]) < 0x80
                             ? 0
                             : utf8SequenceAt(text.data(), text.size(), i, &ch);
    if (length == 0) {
      out += text[i++];  // ASCII, or a byte that is not UTF-8: kept
      continue;
    }
    int byte = consoleByte(ch, latin1);
    out += byte < 0 ? '?' : static_cast<char>(byte);
    i += length;
  }
  return out;
}
