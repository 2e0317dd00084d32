// Finding a text with letter case ignored, in each set a letter may be held
// in, and not in the control lines the viewer hides.

#include <gtest/gtest.h>

#include <string>

#include "core/TextFind.h"

using namespace orv;

namespace {

TEST(TextFind, CaseIgnoredInEachSet) {
  struct Case {
    const char* find;  // UTF-8
    std::string text;
    TextCoding coding;
    bool found;
  } cases[] = {
      {"storm", "Winter STORM ahead", TextCoding::Cp437, true},
      {"WINTER", "winter storm", TextCoding::Utf8, true},
      {"storms", "winter storm", TextCoding::Cp437, false},
      {"caf\xC3\xA9", "CAF\x90", TextCoding::Cp437, true},  // É in code page 437
      {"CAF\xC3\x89", "caf\x82", TextCoding::Cp437, true},  // é
      {"\xC3\xBC"
       "ber",
       "\x9A"
       "BER",
       TextCoding::Cp437, true},                              // Ü
      {"caf\xC3\xA9", "CAF\xC9", TextCoding::Latin1, true},   // É in Latin-1
      {"caf\xC3\xA9", "CAF\x90", TextCoding::Latin1, false},  // 0x90 is no É there
      {"caf\xC3\xA9", "Caf\xC3\x89 noir", TextCoding::Utf8, true},
      {"\xD0\xBC\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\x98\xD0\xA0", TextCoding::Utf8, true},  // мир/МИР
      {"\xE2\x82\xAC", "price 5 \x80", TextCoding::Cp437, false},  // € has no byte in 437
      {"a", "", TextCoding::Cp437, false},
      {"x", "x", TextCoding::Cp437, true},
  };
  for (const Case& c : cases) {
    TextFinder finder(c.find);
    EXPECT_EQ(finder.foundIn(c.text, c.coding), c.found) << c.find << " in " << c.text;
  }
}

TEST(TextFind, ControlLinesAreLeftOutWhenAsked) {
  TextFinder finder("msgid");
  const std::string hidden = "\x01MSGID: 1:2/3 abc\nHello\n";
  EXPECT_FALSE(finder.foundIn(hidden, TextCoding::Cp437, true));
  EXPECT_TRUE(finder.foundIn(hidden, TextCoding::Cp437, false));
  // Found after a control line that holds it too, and in the last line.
  EXPECT_TRUE(finder.foundIn(hidden + "my msgid", TextCoding::Cp437, true));
  EXPECT_TRUE(finder.foundIn("\x02msgid\nmsgid", TextCoding::Utf8, true));
  EXPECT_FALSE(finder.foundIn("\x01m\xC3\xA9 msgid", TextCoding::Utf8, true));
}

TEST(TextFind, AnEmptyTextFindsEverything) {
  TextFinder finder("");
  EXPECT_TRUE(finder.empty());
  EXPECT_TRUE(finder.foundIn("anything", TextCoding::Cp437));
}

TEST(TextFind, FoldingKeepsTheOtherCharacters) {
  EXPECT_EQ(TextFinder::foldUtf8("A\xC3\x84\xC3\x97Z\xC5\x81\xCE\xA3!"),
            "a\xC3\xA4\xC3\x97z\xC5\x82\xCF\x83!");
  EXPECT_EQ(TextFinder::foldUtf8("\xFF"
                                 "AB"),
            "\xFF"
            "ab");  // a byte that is no UTF-8 stays
}

}  // namespace
