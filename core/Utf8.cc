// Orvandel - core/Utf8.cc

#include "core/Utf8.h"

namespace orv {

// Decodes, writes, checks and measures UTF-8 text. The reading functions rest on decodeUtf8, which
// returns the length of one well-formed character or 0, leaving the step past a bad byte to its
// caller. nextCharBoundary joins a character with the zero-width ones after it into one unit; the
// column, cut and count functions walk by these units, so a cut does not separate a mark from its
// letter. In measuring, a bad byte stands for one U+FFFD.
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t* ch) {
  if (at >= text.size()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    *ch = lead;
    return 1;
  }
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF are continuation bytes; as
  // leads they all end in the 0 below.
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
  // Must come before the second byte is read; a character cut off by the end of the text gives 0.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  // The mask leaves the lead's value bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For 0xC3
  // 0xA9 value starts at 3 and becomes 3 * 64 + 0x29 = 0xE9.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    // The second byte has already passed its own, sometimes narrower, range test.
    if (i > 1 && (byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  *ch = value;
  return length;
}

void appendUtf8(std::string& out, char32_t ch) {
  // Surrogates and values above U+10FFFF have no valid UTF-8 form.
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = kReplacementCharacter;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

bool isValidUtf8(std::string_view text) {
  char32_t ch;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = decodeUtf8(text, i, &ch);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Pure ASCII gives false here though isValidUtf8 accepts it, since without a multi-byte character
// nothing tells UTF-8 from an 8-bit set.
bool looksLikeUtf8(std::string_view text) {
  bool multiByte = false;
  char32_t ch;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = decodeUtf8(text, i, &ch);
    if (n == 0) return false;
    multiByte = multiByte || n > 1;
    i += n;
  }
  return multiByte;
}

std::string sanitizedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char32_t ch;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = decodeUtf8(text, i, &ch);
    if (n == 0) {
      appendUtf8(out, kReplacementCharacter);
      // Moving on by one byte keeps a valid character that follows the bad one; a character cut
      // short gives one U+FFFD for each of its bytes.
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

namespace {

// The character at text[at] and its length; an invalid byte is one byte
// of U+FFFD.
std::size_t characterAt(std::string_view text, std::size_t at, char32_t* ch) {
  std::size_t n = decodeUtf8(text, at, ch);
  if (n == 0) {
    *ch = kReplacementCharacter;
    return 1;
  }
  return n;
}

}  // namespace

std::size_t nextCharBoundary(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  char32_t ch;
  std::size_t end = at + characterAt(text, at, &ch);
  while (end < text.size()) {
    std::size_t n = decodeUtf8(text, end, &ch);
    // An invalid byte ends the unit too, as it counts as a character of its own.
    if (n == 0 || charColumns(ch) != 0) break;
    end += n;
  }
  return end;
}

int charColumnsAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  char32_t ch;
  characterAt(text, at, &ch);
  const int columns = charColumns(ch);
  return columns == 0 ? 1 : columns;  // a mark with nothing before it stands on a blank
}

int utf8Columns(std::string_view text) {
  int columns = 0;
  for (std::size_t i = 0; i < text.size(); i = nextCharBoundary(text, i))
    columns += charColumnsAt(text, i);
  return columns;
}

std::size_t utf8CutPoint(std::string_view text, int columns) {
  int used = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    used += charColumnsAt(text, i);
    // A character that would cross the limit is left out whole, so the cut text may be narrower
    // than columns.
    if (used > columns) break;
    i = nextCharBoundary(text, i);
  }
  return i;
}

std::string utf8Cut(std::string_view text, int columns) {
  return std::string(text.substr(0, utf8CutPoint(text, columns)));
}

std::string utf8FitLeft(std::string_view text, int columns) {
  if (columns <= 0) return std::string();
  std::string out = utf8Cut(text, columns);
  // The cut has made out no wider than columns, so the difference cannot be negative and turn into
  // a huge size in the cast.
  out.append(static_cast<std::size_t>(columns - utf8Columns(out)), ' ');
  return out;
}

// Pads on the left, yet a text that is too long still loses its end.
std::string utf8FitRight(std::string_view text, int columns) {
  if (columns <= 0) return std::string();
  std::string out = utf8Cut(text, columns);
  return std::string(static_cast<std::size_t>(columns - utf8Columns(out)), ' ') + out;
}

int utf8Characters(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); i = nextCharBoundary(text, i)) ++count;
  return count;
}

// A count of 0 or less gives an empty text, and one beyond the end gives the whole text.
std::string utf8CutCharacters(std::string_view text, int count) {
  std::size_t i = 0;
  for (int n = 0; n < count && i < text.size(); ++n) i = nextCharBoundary(text, i);
  return std::string(text.substr(0, i));
}

}  // namespace orv
