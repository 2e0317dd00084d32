// Orvandel - tests/core/Utf8_test.cc

#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

// Wide: CJK, Hangul, full-width forms, emoji. Zero: combining marks,
// joiners, variation selectors. Everything else one column.
TEST(Utf8Test, CharacterColumns) {
  struct {
    char32_t ch;
    int columns;
  } cases[] = {
      {U'a', 1},   {0x01, 1},   {0xE9, 1},   {0xA0, 1},   {0x2014, 1},  {0x2713, 1},  {0x0301, 0},
      {0x200D, 0}, {0xFE0F, 0}, {0x20AC, 1}, {0x65E5, 2}, {0xAC00, 2},  {0xFF21, 2},  {0x1F600, 2},
      {0x3000, 2}, {0x0410, 1}, {0x05D0, 1}, {0x0E31, 0}, {0x1F1E9, 1}, {0x1F44D, 2},
  };
  // A lone regional indicator, 0x1F1E9, takes one column, while the emoji 0x1F600 takes two.
  for (const auto& c : cases) EXPECT_EQ(charColumns(c.ch), c.columns) << std::hex << c.ch;
}

TEST(Utf8Test, DecodingRefusesWhatIsNotUtf8) {
  struct {
    const char* name;
    std::string bytes;
    // The number of bytes the first character takes; 0 means the bytes were refused.
    std::size_t length;
    char32_t ch;
  } cases[] = {
      {"ASCII", "a", 1, U'a'},
      {"two bytes", "\xC3\xA9", 2, 0xE9},
      {"three bytes", "\xE2\x9C\x93", 3, 0x2713},
      {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
      {"stray continuation byte", "\x80", 0, 0},
      {"cut sequence", "\xE2\x9C", 0, 0},
      {"overlong slash", "\xC0\xAF", 0, 0},
      {"overlong three bytes", "\xE0\x80\xAF", 0, 0},
      {"surrogate", "\xED\xA0\x80", 0, 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
      {"code page 437 text", "\x81\xE1", 0, 0},
      {"Latin-1 text", "\xE9t\xE9", 0, 0},
  };
  for (const auto& c : cases) {
    char32_t ch = 0;
    EXPECT_EQ(decodeUtf8(c.bytes, 0, &ch), c.length) << c.name;
    // The character is compared only after a success, so the 0 in the refused rows says nothing
    // about what decodeUtf8 leaves in ch.
    if (c.length) {
      EXPECT_EQ(ch, c.ch) << c.name;
    }
    // This works because each row is either exactly one character or starts with a bad sequence; a
    // row with two valid characters would be valid UTF-8 but longer than its first length.
    EXPECT_EQ(isValidUtf8(c.bytes), c.length == c.bytes.size()) << c.name;
  }
  EXPECT_TRUE(
      looksLikeUtf8("Gr\xC3\xBC\xC3\x9F"
                    "e"));
  // Pure ASCII is valid UTF-8 but gives no sign of it, so the answer is false here where
  // isValidUtf8 says true.
  EXPECT_FALSE(looksLikeUtf8("plain ASCII"));
  EXPECT_FALSE(
      looksLikeUtf8("Gr\x81\xE1"
                    "e"));  // code page 437
  // Each of the two bad bytes, the stray FF and the cut-off C3 at the end, becomes U+FFFD, written
  // EF BF BD.
  EXPECT_EQ(sanitizedUtf8("a\xFF"
                          "b\xC3"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST(Utf8Test, EncodingRoundTrips) {
  // The values lie at the edges of the sequence lengths: 0x7FF is the last with two bytes, 0x800
  // the first with three, 0x10000 the first with four, and 0x10FFFF the last code point of all.
  for (char32_t ch : {U'a', char32_t(0xE9), char32_t(0x7FF), char32_t(0x800), char32_t(0xFFFD),
                      char32_t(0x10000), char32_t(0x10FFFF)}) {
    std::string s;
    appendUtf8(s, ch);
    char32_t back = 0;
    EXPECT_EQ(decodeUtf8(s, 0, &back), s.size()) << std::hex << ch;
    EXPECT_EQ(back, ch);
  }
  std::string surrogate;
  // A surrogate has no UTF-8 form, so U+FFFD is written in its place and this value does not
  // round-trip.
  appendUtf8(surrogate, 0xD800);
  EXPECT_EQ(surrogate, "\xEF\xBF\xBD");
}

// Width, cut points and padding of whole texts: a display character (a
// character with its marks) is never split, a wide character that would
// cross the limit is left out, an invalid byte is one column.
TEST(Utf8Test, TextsAreCutAndPaddedByColumns) {
  const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC";  // two wide characters
  const std::string accent = "e\xCC\x81";                // e and a combining acute
  const std::string smile = "\xF0\x9F\x98\x80";
  // The skin tone counts two columns of its own, so the pair takes four, and a cut to two keeps
  // only the thumb.
  const std::string flag = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // thumbs up, skin tone
  struct {
    const char* name;
    std::string text;
    int columns;  // utf8Columns
    int limit;
    std::string cut;  // utf8Cut to limit
  } cases[] = {
      {"empty", "", 0, 5, ""},
      {"ASCII", "hello", 5, 3, "hel"},
      {"accented letters count one each",
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       5, 3, "Gr\xC3\xBC"},
      {"wide characters", nihon, 4, 4, nihon},
      {"a wide character is not split", nihon, 4, 3, "\xE6\x97\xA5"},
      {"nothing fits", nihon, 4, 1, ""},
      {"a mark stays with its letter", accent + "x", 2, 1, accent},
      {"a mark with nothing before it",
       "\xCC\x81"
       "a",
       2, 1, "\xCC\x81"},
      {"emoji", "a" + smile + "b", 4, 2, "a"},
      {"emoji with a modifier", flag + "!", 5, 2, "\xF0\x9F\x91\x8D"},
      {"invalid bytes one column each",
       "a\xFF\xFE"
       "b",
       4, 2, "a\xFF"},
      {"a cut sequence at the end", "ab\xE2\x9C", 4, 3, "ab\xE2"},
      {"zero limit", "abc", 3, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8Columns(c.text), c.columns) << c.name;
    EXPECT_EQ(utf8Cut(c.text, c.limit), c.cut) << c.name;
    const std::string left = utf8FitLeft(c.text, c.limit);
    // The result fills the limit exactly even when the cut falls short: nihon cut to 3 holds one
    // character of two columns, and one blank makes up the rest.
    EXPECT_EQ(utf8Columns(left), c.limit) << c.name;
    EXPECT_EQ(left.substr(0, c.cut.size()), c.cut) << c.name;
    const std::string right = utf8FitRight(c.text, c.limit);
    EXPECT_EQ(utf8Columns(right), c.limit) << c.name;
    // Padding goes in front here, so the cut text is looked for at the end.
    EXPECT_EQ(right.substr(right.size() - c.cut.size()), c.cut) << c.name;
  }
  EXPECT_EQ(utf8FitLeft(nihon, 3), "\xE6\x97\xA5 ");
  EXPECT_EQ(utf8FitRight(nihon, 3), " \xE6\x97\xA5");
  // A negative width gives an empty text, as a width of zero does.
  EXPECT_EQ(utf8FitLeft("abc", -1), "");
}

TEST(Utf8Test, CharacterBoundaries) {
  const std::string text =
      "a\xC3\xA9"
      "e\xCC\x81\xCC\xA3\xE6\x97\xA5\xFF";
  std::vector<std::size_t> stops;
  // The letter e at 3 takes its two marks of two bytes each along, so the next stop is 8; the
  // three bytes there lead to 11, the invalid byte.
  for (std::size_t i = 0; i < text.size(); i = nextCharBoundary(text, i)) stops.push_back(i);
  EXPECT_EQ(stops, (std::vector<std::size_t>{0, 1, 3, 8, 11}));
  // At the end the position stays put instead of running past the text.
  EXPECT_EQ(nextCharBoundary(text, text.size()), text.size());
  EXPECT_EQ(charColumnsAt(text, 8), 2);
  EXPECT_EQ(charColumnsAt(text, 11), 1);
  // Offset 12 is the end of the text, where no character is left to measure.
  EXPECT_EQ(charColumnsAt(text, 12), 0);
}

}  // namespace
