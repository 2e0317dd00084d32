// Tests of the two character tables and the console translation rule.

#include "status/DisplayCharset.h"

#include "config/Options.h"

#include <gtest/gtest.h>

using namespace orv;

// Checks the two byte tables between code page 437 and Latin-1, then the rule that picks one of
// them, or neither, for a text. A DisplayCharset is built for the console's set, then told about
// the toggle and the Unicode terminal, and these settings together with the letter's own coding
// decide what comes out. Conversion runs towards the display and, for typed text, back to storage.
// One converted text is held inside the object and replaced by the next copy.
TEST(CharsetTables, SpotValuesOfEveryRow) {
  struct {
    // Characters that Latin-1 lacks come out as ASCII look-alikes: the line pieces 0xC4 and 0xCD
    // become '-' and '='.
    unsigned char in, out;
  } toLatin1[] = {
      {0x80, 0xC7}, {0x82, 0xE9}, {0x8F, 0xC5}, {0x94, 0xF6}, {0x9E, 0x50}, {0x9F, 0x66},
      {0xA4, 0xF1}, {0xAF, 0xBB}, {0xB0, 0x3A}, {0xBA, 0x49}, {0xC4, 0x2D}, {0xCD, 0x3D},
      {0xDB, 0x23}, {0xDF, 0x7E}, {0xE1, 0xDF}, {0xE6, 0xB5}, {0xF6, 0xF7}, {0xFF, 0x20},
  };
  for (const auto& c : toLatin1)
    EXPECT_EQ(DisplayCharset::cp437ToLatin1(c.in), c.out) << std::hex << int(c.in);
  struct {
    unsigned char in, out;
  } toCp437[] = {
      {0x80, 0x80}, {0x9F, 0x9F}, {0xA0, 0x20}, {0xA7, 0x15}, {0xAE, 0x52}, {0xB0, 0xF8},
      {0xB6, 0x14}, {0xBF, 0xA8}, {0xC0, 0x41}, {0xC4, 0x8E}, {0xC9, 0x90}, {0xD6, 0x99},
      {0xD7, 0x78}, {0xDF, 0xE1}, {0xE4, 0x84}, {0xE9, 0x82}, {0xF7, 0xF6}, {0xFF, 0x98},
  };
  for (const auto& c : toCp437)
    EXPECT_EQ(DisplayCharset::latin1ToCp437(c.in), c.out) << std::hex << int(c.in);
  // ASCII maps to itself in both tables, so plain text passes any translation unchanged.
  for (int b = 0; b < 0x80; ++b) {
    EXPECT_EQ(DisplayCharset::cp437ToLatin1(b), b);
    EXPECT_EQ(DisplayCharset::latin1ToCp437(b), b);
  }
  // Latin-1 has only control codes in this range, and they pass unchanged. The tables are
  // therefore not inverses here: 0x80 stays 0x80 this way but becomes 0xC7 the other way.
  for (int b = 0x80; b < 0xA0; ++b) EXPECT_EQ(DisplayCharset::latin1ToCp437(b), b);
}

TEST(DisplayCharset, TranslationRule) {
  struct {
    // A letter counts as Latin-1 if it says so or the toggle is on, and its bytes change only when
    // that differs from the console's set. With the toggle on, 0xE9 becomes 0x82 on a PC console,
    // but 0x82 stays as it is on a Latin-1 console.
    bool consoleLatin1, toggle, letterLatin1;
    unsigned char in, out;
  } cases[] = {
      {false, false, false, 0x82, 0x82},  // both code page 437
      {false, false, true, 0xE9, 0x82},   // Latin-1 letter on a PC console
      {true, false, false, 0x82, 0xE9},   // PC letter on a Latin-1 console
      {true, false, false, 0xC4, '-'},    // box drawing becomes a look-alike
      {true, false, true, 0xE9, 0xE9},    // both Latin-1
      {false, true, false, 0xE9, 0x82},   // the toggle takes every letter as Latin-1
      {true, true, false, 0x82, 0x82},    // ... which on a Latin-1 console means none
      {true, true, true, 0xE9, 0xE9},    {true, false, false, 'A', 'A'},
  };
  for (const auto& c : cases) {
    DisplayCharset cs(c.consoleLatin1);
    cs.setTranslationToggle(c.toggle);
    // The plain neighbours show that only the byte between them changes and that the length stays
    // the same.
    std::string text = std::string("x") + static_cast<char>(c.in) + "y";
    cs.toDisplay(text, c.letterLatin1);
    std::string expect = std::string("x") + static_cast<char>(c.out) + "y";
    EXPECT_EQ(text, expect) << c.consoleLatin1 << c.toggle << c.letterLatin1 << std::hex << " "
                            << int(c.in);
    // The call for a single character must agree with the one for whole texts.
    EXPECT_EQ(cs.toDisplayChar(c.in, c.letterLatin1), c.out);
  }
}

TEST(DisplayCharset, ToStorageOnlyOnALatin1Console) {
  // Stored text is in code page 437: 0xE4 typed on a Latin-1 console is stored as 0x84, while
  // bytes typed on a PC console already have that form.
  std::string typed = "b\xE4r";
  DisplayCharset latin(true);
  EXPECT_EQ(latin.toStorage(typed), "b\x84r");
  std::string pc = "b\x84r";
  DisplayCharset cp437(false);
  EXPECT_EQ(cp437.toStorage(pc), "b\x84r");
}

TEST(DisplayCharset, CopyToggleAndOption) {
  DisplayCharset cs(false);
  const std::string original = "caf\xE9";
  const std::string& shown = cs.copyToDisplay(true, original);
  EXPECT_EQ(shown, "caf\x82");
  EXPECT_EQ(original, "caf\xE9");
  // The result refers to the object's own buffer, so it holds only until the next copyToDisplay.
  // After the call below, shown reads "next" too.
  EXPECT_EQ(&shown, &cs.convertedText());
  cs.copyToDisplay(false, "next");
  EXPECT_EQ(cs.convertedText(), "next");

  // setTranslationToggle returns the state before the call, hence false and then true;
  // toggleTranslation returns the new state.
  EXPECT_FALSE(cs.setTranslationToggle(true));
  EXPECT_TRUE(cs.setTranslationToggle(true));
  EXPECT_FALSE(cs.toggleTranslation());
  EXPECT_FALSE(cs.translationToggle());

  struct {
    const char* value;
    bool latin1;
  } options[] = {
      {"LATIN-1", true}, {"latin1", true}, {"IBMPC", false}, {"", false}, {nullptr, false}};
  for (const auto& o : options) {
    // A fresh Options for each value, so that a null or empty one is tested against the default
    // and not against the value set before it.
    Options parsed;
    parsed.set(SLOT_CONSOLE_CHARSET, o.value);
    EXPECT_EQ(parsed.consoleCharset == ConsoleCharset::Latin1, o.latin1)
        << (o.value ? o.value : "null");
  }
}

// By coding: the 8-bit sets as the rule above says; UTF-8 as itself on a
// terminal that shows Unicode, else in the console's set, toggle or not.
TEST(DisplayCharset, ByCoding) {
  // The accented letter exists in both 8-bit sets, as 0x82 or 0xE9. The check mark exists in
  // neither and becomes '?'.
  const std::string utf8 = "caf\xC3\xA9 \xE2\x9C\x93";
  struct {
    bool consoleLatin1, unicode, toggle;
    std::string text;
    TextCoding coding;
    std::string shown;
  } cases[] = {
      {false, true, false, "caf\xE9", TextCoding::Latin1, "caf\x82"},
      {false, true, true, "caf\xE9", TextCoding::Cp437, "caf\x82"},
      {false, true, false, "caf\x82", TextCoding::Cp437, "caf\x82"},
      {false, true, true, utf8, TextCoding::Utf8, utf8},
      {false, false, false, utf8, TextCoding::Utf8, "caf\x82 ?"},
      {true, false, true, utf8, TextCoding::Utf8, "caf\xE9 ?"},
  };
  for (const auto& c : cases) {
    DisplayCharset cs(c.consoleLatin1);
    cs.setUnicodeTerminal(c.unicode);
    cs.setTranslationToggle(c.toggle);
    std::string text = c.text;
    EXPECT_EQ(cs.toDisplay(text, c.coding), c.shown) << c.text;
    // The caller needs this answer to know how to read the bytes: even on a Unicode terminal,
    // 8-bit texts come out in the console's set.
    EXPECT_EQ(cs.showsUtf8(c.coding), c.unicode && c.coding == TextCoding::Utf8) << c.text;
  }
  // Texts of several codings on one line: all UTF-8, or all console bytes.
  DisplayCharset cs(false);
  cs.setUnicodeTerminal(true);
  // The last argument sets the form of the result, whatever the text's coding: the byte 0x82 grows
  // to C3 A9 for a UTF-8 line, and UTF-8 text shrinks to console bytes for the other kind.
  EXPECT_EQ(cs.displayText("caf\x82", TextCoding::Cp437, true), "caf\xC3\xA9");
  EXPECT_EQ(cs.displayText(utf8, TextCoding::Utf8, false), "caf\x82 ?");
  EXPECT_EQ(cs.displayText(utf8, TextCoding::Utf8, true), utf8);
  EXPECT_EQ(cs.displayText("caf\x82", TextCoding::Cp437, false), "caf\x82");
}
