// Orvandel - tests/core/Utf8Text_test.cc

#include "core/Utf8Text.h"

#include <gtest/gtest.h>

#include "core/Glyphs.h"

using namespace orv;

namespace {

// The UTF-8 form of a character of the Basic Multilingual Plane.
std::string utf8(wchar_t ch) {
  std::string out;
  // ASCII is its own UTF-8 form, NUL included, as the count constructor does not stop at it.
  if (ch < 0x80) return std::string(1, static_cast<char>(ch));
  if (ch < 0x800) {
    // Two bytes carry 11 bits: for U+00E9 the upper bits give 0xC0 | 3 = 0xC3, and the shared last
    // line gives 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (ch >> 6));
  } else {
    // Three bytes carry 16 bits: U+2500 becomes 0xE2, 0x94, and 0x80 from the shared last line.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (ch & 0x3F));
  return out;
}

TEST(Utf8TextTest, AsciiAndControlCodesStayAsTheyAre) {
  const char bytes[] = "\x01MSGID: 1:2/3\tx\r\n\x1B[0m\x7F plain\n\0end";
  // The length is given because the text holds a NUL before "end"; a plain const char* would stop
  // there. The 1 taken off is the literal's own terminator.
  const std::string text(bytes, sizeof bytes - 1);
  for (bool latin1 : {false, true}) {
    EXPECT_EQ(consoleToUtf8(text, latin1), text) << latin1;
    EXPECT_EQ(utf8ToConsole(text, latin1), text) << latin1;
  }
}

TEST(Utf8TextTest, KnownCharacters) {
  struct {
    const char* name;
    bool latin1;
    std::string console, utf8;
  } cases[] = {
      {"e acute", false, "caf\x82", "caf\xC3\xA9"},
      {"u umlaut and sharp s", false,
       "Gr\x81\xE1"
       "e",
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"box characters", false, "\xDA\xC4\xBF\xB3\xB0",
       "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\xE2\x94\x82\xE2\x96\x91"},
      {"no-break space", false, "\xFF", "\xC2\xA0"},
      {"latin-1 e acute", true, "caf\xE9", "caf\xC3\xA9"},
      {"latin-1 u umlaut and sharp s", true,
       "Gr\xFC\xDF"
       "e",
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"latin-1 euro as the screen shows 0x80", true, "\x80", "\xE2\x82\xAC"},
      {"latin-1 unused code keeps its own code", true, "\x81\x8D", "\xC2\x81\xC2\x8D"},
      {"latin-1 middle dot", true, "\xB7", "\xC2\xB7"},
  };
  // Each row is checked in both directions, so a row may only hold characters whose byte and UTF-8
  // form lead back to each other.
  for (const auto& c : cases) {
    EXPECT_EQ(consoleToUtf8(c.console, c.latin1), c.utf8) << c.name;
    EXPECT_EQ(utf8ToConsole(c.utf8, c.latin1), c.console) << c.name;
  }
}

TEST(Utf8TextTest, EveryHighByteComesBackAsItself) {
  for (bool latin1 : {false, true}) {
    std::string all;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const std::string text = consoleToUtf8(byte, latin1);
      // A high byte needs at least two bytes in UTF-8; a single one would mean it was passed
      // through unconverted.
      ASSERT_GE(text.size(), 2u) << b;
      // The character the screen shows for the byte (Latin-1's unused
      // codes, which share one mark there, go as their own codes).
      const wchar_t shown = latin1 ? latin1Glyph(b) : cp437Glyph(b);
      // In Latin-1 a glyph counts as the byte's own only if glyphByte leads back from it to b.
      // Where it does not, the expected text is the code b itself, as 0x81 gives C2 81. Code page
      // 437 skips this question, as the glyph is expected for its whole upper half.
      if (!latin1 || glyphByte(shown, true) == b)
        EXPECT_EQ(text, utf8(shown)) << latin1 << " " << b;
      else
        EXPECT_EQ(text, utf8(static_cast<wchar_t>(b))) << b;
      EXPECT_EQ(utf8ToConsole(text, latin1), byte) << latin1 << " " << b;
      all += byte;
    }
    // All 128 bytes in one string show that neighbouring characters do not run into each other,
    // which the single-byte check above cannot tell.
    EXPECT_EQ(utf8ToConsole(consoleToUtf8(all, latin1), latin1), all) << latin1;
  }
}

TEST(Utf8TextTest, CharactersOutsideTheSetBecomeQuestionMarks) {
  struct {
    const char* name;
    bool latin1;
    // Here the UTF-8 input comes first and the console bytes second, the reverse of the table in
    // KnownCharacters.
    std::string utf8, console;
  } cases[] = {
      {"CJK", false,
       "a\xE6\x97\xA5"
       "b",
       "a?b"},
      {"emoji (four bytes)", false, "\xF0\x9F\x98\x80", "?"},
      {"glyph of a control code", false, "\xE2\x98\xBA\xE2\x97\x99", "??"},
      {"glyph of 0x7F", false, "\xE2\x8C\x82", "?"},
      {"euro in code page 437", false, "\xE2\x82\xAC", "?"},
      {"box character on a Latin-1 console", true, "\xE2\x94\x80", "?"},
      {"sharp s and a Greek letter on a Latin-1 console", true, "\xC3\x9F\xCE\xB1", "\xDF?"},
  };
  // One question mark stands for a whole character, not for a byte: the four bytes of the emoji
  // give a single "?".
  for (const auto& c : cases) EXPECT_EQ(utf8ToConsole(c.utf8, c.latin1), c.console) << c.name;
}

TEST(Utf8TextTest, BytesThatAreNotUtf8AreKept) {
  const char* cases[] = {
      "caf\x82",               // a lone code page 437 byte
      "end\xC3",               // cut off at the end
      "\xE2\x94x",             // cut off before a letter
      "\xC0\xAF\xC1\xBF",      // overlong forms
      "\xE0\x80\xAF",          // overlong three-byte form
      "\xED\xA0\x80",          // a surrogate
      "\xF4\x90\x80\x80",      // above U+10FFFF
      "\xF8\x88\x80\x80\x80",  // five-byte form
      "\x80\xBF",              // continuation bytes alone
  };
  // Invalid bytes are not turned into question marks, so a text that is already in console bytes,
  // such as "caf\x82", comes through unchanged. A cut sequence keeps its bytes and the letter
  // after it: E2 94 x stays three bytes.
  for (const char* text : cases)
    for (bool latin1 : {false, true}) EXPECT_EQ(utf8ToConsole(text, latin1), text) << text;
  // Valid sequences around a bad byte are still converted.
  EXPECT_EQ(utf8ToConsole("\xC3\xA9\xFE\xC3\xBC", false), "\x82\xFE\x81");
}

// A UTF-8 letter shown in the byte set: nothing of the text survives as a
// byte of another meaning; marks on a letter are left out.
TEST(Utf8TextTest, Utf8LettersInTheByteSet) {
  struct {
    const char* name;
    bool latin1;
    std::string utf8, bytes;
  } cases[] = {
      {"known characters", false,
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\x81\xE1"
       "e"},
      {"Latin-1 console", true,
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\xFC\xDF"
       "e"},
      {"what the set lacks", false, "\xE2\x9C\x93 \xE6\x97\xA5", "? ?"},
      {"invalid bytes", false,
       "a\xFF\x82"
       "b",
       "a??b"},
      {"a mark on its letter is left out", false, "e\xCC\x81t\xC3\xA9", "et\x82"},
      {"a mark with nothing before it", false, "\xCC\x81", "?"},
      {"a mark after a line end", false, "a\n\xCC\x81", "a\n?"},
      {"control codes stay", false, "\x01MSGID\tx\n", "\x01MSGID\tx\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToCharset(c.utf8, c.latin1), c.bytes) << c.name;
}

TEST(Utf8TextTest, WhatFitsTheByteSet) {
  // A control code such as 0x01 counts as fitting, and so does the box character, which code page
  // 437 holds.
  EXPECT_TRUE(
      utf8FitsCharset("Gr\xC3\xBC\xC3\x9F"
                      "e \xE2\x94\x80 \x01"
                      "x",
                      false));
  // One character outside the set, here the check mark, is enough to refuse the whole text.
  EXPECT_FALSE(
      utf8FitsCharset("Gr\xC3\xBC\xC3\x9F"
                      "e \xE2\x9C\x93",
                      false));
  EXPECT_FALSE(utf8FitsCharset("\xE2\x94\x80", true)) << "no box characters in Latin-1";
  EXPECT_TRUE(utf8FitsCharset("\xC3\xBF", true));
  // The byte 0x82 is a letter in code page 437, but the question is put to UTF-8 text, so an
  // invalid sequence means false.
  EXPECT_FALSE(utf8FitsCharset("caf\x82", false)) << "not UTF-8 at all";
}

}  // namespace
