// Orvandel - core/Utf8Text.cc

#include "core/Utf8Text.h"

#include "core/Glyphs.h"
#include "core/Utf8.h"

namespace orv {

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

}  // namespace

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
    std::size_t length = static_cast<unsigned char>(text[i]) < 0x80 ? 0 : decodeUtf8(text, i, &ch);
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

std::string utf8ToCharset(const std::string& text, bool latin1) {
  std::string out;
  out.reserve(text.size());
  bool afterCharacter = false;  // a mark may follow: it is left out
  for (std::size_t i = 0; i < text.size();) {
    char32_t ch = 0;
    std::size_t length = decodeUtf8(text, i, &ch);
    if (length == 0) {
      out += '?';
      ++i;
      afterCharacter = true;
      continue;
    }
    i += length;
    if (ch < 0x80) {
      out += static_cast<char>(ch);
      afterCharacter = ch >= 0x20;
      continue;
    }
    if (afterCharacter && charColumns(ch) == 0) continue;
    int byte = consoleByte(ch, latin1);
    out += byte < 0 ? '?' : static_cast<char>(byte);
    afterCharacter = true;
  }
  return out;
}

std::string utf8WithConsoleBytes(const std::string& text, bool latin1) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t ch = 0;
    std::size_t length = decodeUtf8(text, i, &ch);
    if (length == 0) {
      out += consoleToUtf8(text.substr(i, 1), latin1);
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

bool utf8FitsCharset(const std::string& text, bool latin1) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t ch = 0;
    std::size_t length = decodeUtf8(text, i, &ch);
    if (length == 0 || (ch >= 0x80 && consoleByte(ch, latin1) < 0)) return false;
    i += length;
  }
  return true;
}

}  // namespace orv
