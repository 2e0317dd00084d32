// Tests of QWK letter texts: 0xE3 line ends and blank-padded blocks.

#include "drivers/qwk/QwkText.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

namespace {

// A std::string rather than a bare literal, so that "Line one" + E3 concatenates. Keeping the byte
// apart also stops a hex escape from swallowing a following letter such as the b of "b\n".
const std::string E3 = "\xE3";

std::string blanks(size_t n) { return std::string(n, ' '); }

// The decoded text uses '\n' alone and loses its trailing line ends and blanks, even when they
// alternate. A zero byte becomes a blank; that case passes a length of 3 because a plain literal
// would end at the zero. In "a\r\rb\r" + E3 the first two CRs end a line each, while the third
// merges with the 0xE3 after it.
TEST(QwkText, DecodesLetterBlocks) {
  const struct {
    std::string raw;
    // Decides what happens to 0x8D: dropped when true, kept as an ordinary character when false.
    bool stripSoftCR;
    std::string text;
  } cases[] = {
      {"Line one" + E3 + "Line two" + E3 + blanks(50), false, "Line one\nLine two"},
      {std::string("a\0b", 3), false, "a b"},
      {"a\r\nb", false, "a\nb"},
      {"one\rtwo", false, "one\ntwo"},
      {"a\r\r\nb", false, "a\nb"},
      {"a\r\rb\r" + E3 + "c\r", false, "a\n\nb\nc"},
      // A CR alone ends its line; one before a line end goes.
      {"one\rtwo" + E3 + "three\r" + E3 + "four", false, "one\ntwo\nthree\nfour"},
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

// The padding counts follow from 128-byte blocks: "Hi" plus its closing 0xE3 is 3 bytes, so 125
// blanks follow. A text of exactly 128 characters gets no closing byte, since that would open a
// second block, whereas 129 characters plus 0xE3 make 130 and need 126 blanks.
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

// Unlike decodeLetter, decodeReply ends a text that has content with exactly one '\n', however
// many line ends and blanks trail it. A reply of nothing but line ends and blanks stays empty.
TEST(QwkText, DecodesReplyBlocks) {
  EXPECT_EQ(QwkText::decodeReply("Thanks!" + E3 + "Glad." + blanks(116)), "Thanks!\nGlad.\n");
  EXPECT_EQ(QwkText::decodeReply("a" + E3 + E3 + blanks(5) + E3), "a\n");
  EXPECT_EQ(QwkText::decodeReply(E3 + blanks(127)), "");
  EXPECT_EQ(QwkText::decodeReply(""), "");
}

TEST(QwkText, ReplyTextSurvivesTheRoundTrip) {
  // Each text ends in one '\n', the form decodeReply returns; without it the result would differ
  // from the input. 127 characters plus the line feed fill one block with no padding, and 301
  // bytes spill into a third block with 83 blanks.
  for (std::string text : {std::string("one line\n"), std::string("two\nlines\n"),
                           std::string(127, 'q') + "\n", std::string(300, 'r') + "\n"}) {
    EXPECT_EQ(QwkText::decodeReply(QwkText::encodeReply(text)), text);
  }
}

// UTF-8 as current BBS programs write it: flagged with LF line ends, or
// unflagged with 0xE3 line ends that may stand right before a sequence.
TEST(QwkText, Utf8Texts) {
  // The literal is split because "\x9f" directly followed by e would be read as one longer hex
  // escape.
  const std::string gruesse =
      "Gr\xc3\xbc\xc3\x9f"
      "e";                                            // Grüße
  const std::string ja = "\xe6\x97\xa5\xe3\x81\x82";  // two characters, the second led by 0xE3
  const struct {
    const char* what;
    std::string raw;
    // False for pure ASCII, and also when a single byte fits neither a sequence nor a line end.
    bool looksUtf8;
    // Expected even where looksUtf8 is false: valid sequences stay, and only the bytes outside
    // them are converted from code page 437. The cut "\xe2\x9c" thus becomes two characters, one
    // for each byte.
    std::string utf8Text;  // decodeUtf8Letter
  } cases[] = {
      {"LF line ends", gruesse + "\nzwei\n\n" + blanks(20), true, gruesse + "\nzwei"},
      {"0xE3 line ends", gruesse + E3 + "---" + E3 + blanks(9), true, gruesse + "\n---"},
      {"0xE3 that begins a sequence stays", ja + E3 + "x", true, ja + "\nx"},
      {"a CR alone ends its line", gruesse + "\r" + ja + "\r\nx\r" + E3 + "y", true,
       gruesse + "\n" + ja + "\nx\ny"},
      {"ASCII only: nothing says UTF-8", "plain" + E3 + "text", false, "plain\ntext"},
      {"code page 437 bytes",
       "Gr\x81\xe1"
       "e" +
           E3,
       false,
       "Gr\xc3\xbc\xc3\x9f"
       "e"},
      {"a stray byte in UTF-8", gruesse + " \x81", false, gruesse + " \xc3\xbc"},
      {"overlong form", "\xc0\xaf" + gruesse, false, "\xe2\x94\x94\xc2\xbb" + gruesse},
      {"sequence cut at the end", gruesse + "\xe2\x9c", false, gruesse + "\xce\x93\xc2\xa3"},
      {"zero byte and CR", gruesse + std::string("\0\r\n", 3) + "b", true, gruesse + " \nb"},
      {"lone CR, CR before 0xE3", gruesse + "\rb\r" + E3 + "c", true, gruesse + "\nb\nc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QwkText::looksUtf8(c.raw.data(), c.raw.size()), c.looksUtf8) << c.what;
    std::string text;
    QwkText::decodeUtf8Letter(c.raw.data(), c.raw.size(), false, text);
    EXPECT_EQ(text, c.utf8Text) << c.what;
  }
  // 0x8D is a continuation byte inside a sequence; alone it is the soft CR.
  std::string raw = "\xe2\x8d\xbd soft\x8dhyphen";
  std::string text;
  QwkText::decodeUtf8Letter(raw.data(), raw.size(), true, text);
  EXPECT_EQ(text, "\xe2\x8d\xbd softhyphen");
}

TEST(QwkText, CodePage437AndUtf8) {
  // Here 0xE3 is the character pi, not a line end as in the letter decoders.
  EXPECT_EQ(QwkText::cp437ToUtf8("Gr\x81\xe1"
                                 "e \xe3"),
            "Gr\xc3\xbc\xc3\x9f"
            "e \xcf\x80");
  // A character without a code page 437 equivalent gives one question mark, not one for each of
  // its three bytes.
  EXPECT_EQ(QwkText::utf8ToCp437("Gr\xc3\xbc\xc3\x9f"
                                 "e \xe2\x80\x94 \xe2\x9c\x93"),
            "Gr\x81\xe1"
            "e ? ?");
  // Pi does not call for UTF-8, because code page 437 has it at 0xE3.
  EXPECT_FALSE(
      QwkText::needsUtf8("Gr\xc3\xbc\xc3\x9f"
                         "e \xcf\x80 plain"));
  EXPECT_TRUE(QwkText::needsUtf8("\xe2\x80\x94"));  // the em dash is not in code page 437
  EXPECT_TRUE(
      QwkText::needsUtf8("\xe2\x98\xba"));  // a glyph code page 437 shows only for a control code
  // A literal 0xE3 in a field would read as a line end, so the substitute takes its place.
  EXPECT_EQ(QwkText::withoutLineEndByte("2\xe3r"), std::string("2") + QwkText::kPiSubstitute + "r");
}

// A sequence cut at the end of a field is dropped, leaving the blank before it, whereas
// decodeUtf8Letter converts such bytes from code page 437.
TEST(QwkText, HeaderFieldOfAUtf8Letter) {
  const struct {
    std::string field, utf8;
  } cases[] = {
      {"J\xc3\x9crgen", "J\xc3\x9crgen"},  // UTF-8 as it is
      {"Gr\xc3\xbc\xc3\x9f"
       "e \xe2\x9c",
       "Gr\xc3\xbc\xc3\x9f"
       "e "},                              // the cut check mark goes
      {"J\x81rgen", "J\xc3\xbcrgen"},      // code page 437
      {"J\xfcrgen", "J\xe2\x81\xbfrgen"},  // Latin-1 bytes read as code page 437
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(QwkText::headerFieldAsUtf8(c.field), c.utf8) << c.field;
}

TEST(QwkText, Utf8ReplyBlocks) {
  const std::string check = "\xe2\x9c\x93";
  // The second argument sets the line end byte, so line feeds stay as they are and 0xE3 remains
  // free to lead a sequence.
  std::string blocks = QwkText::encodeReply("a " + check + "\nb\n", '\n');
  // The text is 8 bytes, as the check mark takes three, and its own final line feed serves as the
  // closing byte.
  EXPECT_EQ(blocks, "a " + check + "\nb\n" + blanks(128 - 8));
  EXPECT_EQ(QwkText::decodeUtf8Reply(blocks), "a " + check + "\nb\n");
  EXPECT_EQ(QwkText::decodeUtf8Reply(blanks(128)), "");
}

}  // namespace
