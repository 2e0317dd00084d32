// Tests of QWK letter texts: 0xE3 line ends and blank-padded blocks.

#include "drivers/qwk/QwkText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string E3 = "\xE3";

std::string blanks(size_t n) { return std::string(n, ' '); }

TEST(QwkText, DecodesLetterBlocks) {
  const struct {
    std::string raw;
    bool stripSoftCR;
    std::string text;
  } cases[] = {
      {"Line one" + E3 + "Line two" + E3 + blanks(50), false, "Line one\nLine two"},
      {std::string("a\0b", 3), false, "a b"},
      {"a\r\nb", false, "a\nb"},
      {"soft\x8Dhyphen", false, "soft\x8Dhyphen"},
      {"soft\x8Dhyphen", true, "softhyphen"},
      {"ends" + E3 + E3 + blanks(3) + E3 + blanks(100), false, "ends"},
      {blanks(128), false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QwkText::decodeLetter(c.raw, c.stripSoftCR), c.text) << c.raw;
  }
}

TEST(QwkText, EncodesReplyBlocks) {
  std::string full127(127, 'x');
  std::string full128(128, 'y');
  const struct {
    const char* what;
    std::string text;
    std::string blocks;
  } cases[] = {
      {"empty text, no blocks", "", ""},
      {"closing 0xE3 added", "Hi", "Hi" + E3 + blanks(125)},
      {"line feed becomes 0xE3, then a blank", "a\nb\n", "a" + E3 + "b" + E3 + blanks(124)},
      {"128 characters ending in a line feed", full127 + "\n", full127 + E3},
      {"text fills its block: no closing byte", full128, full128},
      {"one past a block", full128 + "z", full128 + "z" + E3 + blanks(126)},
  };
  for (const auto& c : cases) {
    std::string got = QwkText::encodeReply(c.text);
    EXPECT_EQ(got.size() % 128, 0u) << c.what;
    EXPECT_EQ(got, c.blocks) << c.what;
  }
}

TEST(QwkText, DecodesReplyBlocks) {
  EXPECT_EQ(QwkText::decodeReply("Thanks!" + E3 + "Glad." + blanks(116)), "Thanks!\nGlad.\n");
  EXPECT_EQ(QwkText::decodeReply("a" + E3 + E3 + blanks(5) + E3), "a\n");
  EXPECT_EQ(QwkText::decodeReply(E3 + blanks(127)), "");
  EXPECT_EQ(QwkText::decodeReply(""), "");
}

TEST(QwkText, ReplyTextSurvivesTheRoundTrip) {
  for (std::string text : {std::string("one line\n"), std::string("two\nlines\n"),
                           std::string(127, 'q') + "\n", std::string(300, 'r') + "\n"}) {
    EXPECT_EQ(QwkText::decodeReply(QwkText::encodeReply(text)), text);
  }
}

}  // namespace
