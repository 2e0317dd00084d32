// Orvandel - core/TextFind.cc

#include "core/TextFind.h"

#include <cstring>

#include "core/Utf8.h"
#include "core/Utf8Text.h"

namespace orv {

namespace {

// Small letters for the bytes of an 8-bit set.
struct FoldTable {
  // Indexed by the byte itself; a byte with no small letter maps to itself.
  unsigned char to[256];
};

FoldTable makeFold(bool latin1) {
  FoldTable t;
  for (int c = 0; c < 256; ++c) t.to[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) t.to[c] = static_cast<unsigned char>(c + 32);
  if (latin1) {
    // Small letters lie 32 above their capitals in Latin-1: 0xC4 becomes 0xE4. 0xD7 is the
    // multiplication sign, which has no case.
    for (int c = 0xC0; c <= 0xDE; ++c)
      if (c != 0xD7) t.to[c] = static_cast<unsigned char>(c + 32);
  } else {
    // The capitals of code page 437 and their small letters.
    static const unsigned char kPairs[][2] = {{0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82},
                                              {0x8E, 0x84}, {0x8F, 0x86}, {0x92, 0x91},
                                              {0x99, 0x94}, {0xA5, 0xA4}};
    for (const auto& pair : kPairs) t.to[pair[0]] = pair[1];
  }
  return t;
}

// The constructor folds the patterns with these tables and foundIn folds the letters with them;
// both sides must use the same folding or matches are lost.
const FoldTable kCp437Fold = makeFold(false);
const FoldTable kLatin1Fold = makeFold(true);

// Raw bytes as mayBeInRaw reads them: ASCII capitals small, a NUL a blank.
FoldTable makeRawFold() {
  FoldTable t;
  for (int c = 0; c < 256; ++c) t.to[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) t.to[c] = static_cast<unsigned char>(c + 32);
  t.to[0] = ' ';
  return t;
}

const FoldTable kRawFold = makeRawFold();

// Goes by ranges because the distance to the small letter differs: 32 in Latin-1, Greek and the
// main Cyrillic range, 80 from 0x400 to 0x40F (0x401 becomes 0x451), and 1 where capitals and
// small letters alternate.
char32_t foldChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  // Capitals are the even values here, so 0x100 becomes 0x101; from 0x139 to 0x148 they are the
  // odd ones.
  if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
  if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
  if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
  // The small letter of this capital lies back in the Latin-1 range.
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

}  // namespace

std::string TextFinder::foldUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b));
      ++i;
      continue;
    }
    char32_t ch = 0;
    const size_t n = decodeUtf8(text, i, &ch);
    if (n == 0) {  // not UTF-8: the byte as it is
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    appendUtf8(out, foldChar(ch));
    i += n;
  }
  return out;
}

// Prepares a pattern for each coding in advance, so foundIn only has to pick one. The text passes
// through UTF-8 first, so that the patterns stand for the same characters.
TextFinder::TextFinder(const std::string& text) {
  empty_ = text.empty();
  if (empty_) return;
  const std::string utf8 = isValidUtf8(text) ? text : consoleToUtf8(text, false);
  prepare(patterns_[static_cast<int>(TextCoding::Utf8)], foldUtf8(utf8));
  for (bool latin1 : {false, true}) {
    Pattern& p = patterns_[static_cast<int>(latin1 ? TextCoding::Latin1 : TextCoding::Cp437)];
    // A pattern skipped here keeps possible at false, and foundIn then answers false for letters
    // in that set.
    if (!utf8FitsCharset(utf8, latin1)) continue;
    std::string bytes = utf8ToCharset(utf8, latin1);
    const FoldTable& fold = latin1 ? kLatin1Fold : kCp437Fold;
    // Folding follows the conversion because the table is indexed by bytes of the target set.
    for (char& c : bytes) c = static_cast<char>(fold.to[static_cast<unsigned char>(c)]);
    prepare(p, std::move(bytes));
  }
}

// shift[c] is how far the window may move when its last byte is c. For "abcab" it is 1 for a, 3
// for b, 2 for c and 5, the whole length, for other bytes.
void TextFinder::prepare(Pattern& p, std::string folded) {
  p.possible = !folded.empty();
  p.folded = std::move(folded);
  const size_t m = p.folded.size();
  for (size_t& s : p.shift) s = m;
  // Later places overwrite earlier ones, so the smallest shift wins. The final byte is left out:
  // it would give a shift of 0 and stall the search.
  for (size_t k = 0; k + 1 < m; ++k) p.shift[static_cast<unsigned char>(p.folded[k])] = m - 1 - k;
}

// Needs a pattern of at least one byte, which foundIn checks through possible. fold is null when
// text is already folded.
bool TextFinder::search(const Pattern& p, std::string_view text, const unsigned char* fold,
                        bool skipControlLines) const {
  const size_t m = p.folded.size();
  const unsigned char* needle = reinterpret_cast<const unsigned char*>(p.folded.data());
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  const unsigned char last = needle[m - 1];
  size_t at = 0;
  while (at + m <= n) {
    const unsigned char c = fold ? fold[s[at + m - 1]] : s[at + m - 1];
    if (c == last) {
      size_t k = 0;
      if (fold) {
        while (k + 1 < m && fold[s[at + k]] == needle[k]) ++k;
      } else {
        while (k + 1 < m && s[at + k] == needle[k]) ++k;
      }
      if (k + 1 >= m) {
        if (!skipControlLines) return true;
        // Found: it counts unless it lies in a control line.
        size_t lineStart = at;
        while (lineStart > 0 && s[lineStart - 1] != '\n') --lineStart;
        if (s[lineStart] != 0x01 && s[lineStart] != 0x02) return true;
        const void* end = std::memchr(s + at, '\n', n - at);
        if (!end) return false;
        // A match in a control line rules out the rest of that line, so the search resumes after
        // its line feed.
        at = static_cast<size_t>(static_cast<const unsigned char*>(end) - s) + 1;
        continue;
      }
    }
    at += p.shift[c];
  }
  return false;
}

bool TextFinder::mayBeInRaw(std::string_view bytes) const {
  if (empty_) return true;
  const Pattern& p = patterns_[static_cast<int>(TextCoding::Utf8)];
  if (!p.possible) return true;
  for (char c : p.folded) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x80 || b == '\r' || b == '\n' || b == 0) return true;
  }
  return bytes.size() >= p.folded.size() && search(p, bytes, kRawFold.to, false);
}

bool TextFinder::foundIn(std::string_view text, TextCoding coding, bool skipControlLines) const {
  if (empty_) return true;
  const Pattern& p = patterns_[static_cast<int>(coding)];
  if (!p.possible || text.size() < p.folded.size()) return false;
  switch (coding) {
    case TextCoding::Cp437: return search(p, text, kCp437Fold.to, skipControlLines);
    case TextCoding::Latin1: return search(p, text, kLatin1Fold.to, skipControlLines);
    case TextCoding::Utf8:
    default: {
      // Pure ASCII folds byte by byte; other text is folded whole first.
      bool ascii = true;
      for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
          ascii = false;
          break;
        }
      if (ascii) return search(p, text, kCp437Fold.to, skipControlLines);
      const std::string folded = foldUtf8(text);
      return search(p, folded, nullptr, skipControlLines);
    }
  }
}

}  // namespace orv
