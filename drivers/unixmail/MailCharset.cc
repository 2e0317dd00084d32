// Orvandel - drivers/unixmail/MailCharset.cc

#include "drivers/unixmail/MailCharset.h"

#include <gmime/gmime.h>

#include <optional>
#include <string>
#include <utility>

#include "core/FileUtil.h"
#include "platform/CharsetConversion.h"

namespace orv {

namespace {

// The length of the well-formed UTF-8 sequence at p (at most n bytes), 0 when
// there is none: no overlong forms, no surrogates, nothing past U+10FFFF.
size_t utf8Length(const unsigned char* p, size_t n) {
  unsigned char c = p[0];
  if (c < 0x80) return 1;
  size_t len;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (n < len || p[1] < lo || p[1] > hi) return 0;
  for (size_t k = 2; k < len; ++k)
    if (p[k] < 0x80 || p[k] > 0xBF) return 0;
  return len;
}

bool namesUtf8(std::string_view charset) {
  return sameNoCase(charset, "utf-8") || sameNoCase(charset, "utf8");
}

// text converted from charset; false when iconv does not know the charset.
// (GMime's own iconv_open would fall back to some other charset.)
bool convertFrom(std::string_view text, const char* charset, std::string* out) {
  const char* name = g_mime_charset_iconv_name(charset);
  std::optional<std::string> converted =
      platform::convertText(text, name ? name : charset, "UTF-8");
  if (!converted) return false;
  *out = std::move(*converted);
  return true;
}

// Charsets in which a text of bytes below 0x80 is that ASCII text.
bool asciiCompatible(std::string_view charset) {
  return charset.empty() || sameNoCase(charset, "us-ascii") || namesUtf8(charset) ||
         startsWithNoCase(charset, "iso-8859-") || startsWithNoCase(charset, "windows-") ||
         startsWithNoCase(charset, "koi8-");
}

}  // namespace

bool codesInSevenBits(std::string_view charset) {
  return startsWithNoCase(charset, "iso-2022-") || startsWithNoCase(charset, "csiso2022") ||
         sameNoCase(charset, "utf-7") || sameNoCase(charset, "utf7") ||
         sameNoCase(charset, "unicode-1-1-utf-7") || sameNoCase(charset, "hz-gb-2312");
}

void useMimeLibrary() {
  static const bool ready = [] {
    g_mime_init();
    return true;
  }();
  (void)ready;
}

bool isUtf8(std::string_view text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    size_t len = utf8Length(p + i, n - i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

bool hasHighBytes(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return true;
  return false;
}

std::string toUtf8(std::string_view text, std::string_view charset) {
  if (!hasHighBytes(text) && asciiCompatible(charset)) return std::string(text);
  useMimeLibrary();
  std::string out;
  if (!charset.empty() && !namesUtf8(charset) &&
      convertFrom(text, std::string(charset).c_str(), &out))
    return out;
  if (isUtf8(text)) return std::string(text);
  if (namesUtf8(charset)) {
    // Declared UTF-8 but damaged: the well-formed sequences stay, every
    // other byte becomes '?'.
    out.reserve(text.size());
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
      size_t len = utf8Length(p + i, text.size() - i);
      if (len == 0) {
        out.push_back('?');
        ++i;
      } else {
        out.append(text.data() + i, len);
        i += len;
      }
    }
    return out;
  }
  convertFrom(text, "WINDOWS-1252", &out);
  return out;
}

}  // namespace orv
