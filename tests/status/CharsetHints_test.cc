// Tests of the character-set and origin hints found in letter texts.

#include "status/CharsetHints.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

// Runs the scanners for character-set and origin hints over tables of letter texts and header
// lines, comparing every answer with the expected one. The texts are raw bytes whose control lines
// open with a prefix byte, and near misses stand beside the hits: a missing prefix, other letter
// case, an empty name. The answers differ in form: a kind with a name, a coding, a flag or a
// position. Two of the calls also write to an argument, so their loops check that argument as well
// as the result.
TEST(CharsetHints, NamedSets) {
  using Kind = NamedCharset::Kind;
  // The literals break after "\x01" because a hex escape takes in every hex digit that follows:
  // written in one piece, the C of CHRS would become part of the number.
  struct {
    std::string text;
    Kind kind;
    // Filled only for Kind::Other, and then with the set's usual name, not the one in the text:
    // ALT gives CP866 and LATIN-2 gives ISO-8859-2.
    const char* name;
  } cases[] = {
      {"\x01"
       "CHRS: UTF-8 4\rHello",
       Kind::Utf8, ""},
      {"\x01"
       "CHRS: IBMPC 2\r",
       Kind::Cp437, ""},
      {"\x01"
       "CHRS: CP437 2\r",
       Kind::Cp437, ""},
      {"\x01"
       "CHARSET: LATIN-1\r",
       Kind::Latin1, ""},
      {"\x01"
       "CHRS: CP866 2\n",
       Kind::Other, "CP866"},
      {"\x01"
       "CHRS: ALT 2\n",
       Kind::Other, "CP866"},
      {"\x01"
       "CHRS: LATIN-2 2\n",
       Kind::Other, "ISO-8859-2"},
      {"\x01"
       "CHRS: KOI8-R 2",
       Kind::Other, "KOI8-R"},
      {"x\n\x01"
       "MSGID: 1\n\x01"
       "CHRS:  CP1251\t2\n",
       Kind::Other, "CP1251"},
      {"\x01"
       "CHRS: \n",
       Kind::None, ""},
      {"CHRS: UTF-8 4\n", Kind::None, ""},
      {"", Kind::None, ""},
  };
  for (const auto& c : cases) {
    NamedCharset set = namedCharset(c.text);
    EXPECT_EQ(set.kind, c.kind) << c.text;
    EXPECT_EQ(set.name, c.name) << c.text;
  }
}

TEST(CharsetHints, TextsBroughtIntoTheSetTheyName) {
  struct {
    std::string text;
    TextCoding record;
    // A set named outside the text. With "CP866 2" here, a text without any control line is still
    // converted: 0x8F becomes the UTF-8 bytes D0 9F.
    const char* named;
    TextCoding coding;
    // The bytes change only when the named set has to be converted: CP866 text turns into UTF-8,
    // while LATIN-1 text keeps its 0xE9 and just gets another coding. An unknown set name leaves
    // both text and coding alone.
    std::string after;
  } cases[] = {
      {"\x01"
       "CHRS: UTF-8 4\nGr\xC3\xBC\xC3\x9F"
       "e",
       TextCoding::Cp437, "", TextCoding::Utf8,
       "\x01"
       "CHRS: UTF-8 4\nGr\xC3\xBC\xC3\x9F"
       "e"},
      {"\x01"
       "CHRS: UTF-8 4\nGr\x81\xE1"
       "e",
       TextCoding::Cp437, "", TextCoding::Cp437,
       "\x01"
       "CHRS: UTF-8 4\nGr\x81\xE1"
       "e"},  // not UTF-8 after all
      {"\x01"
       "CHRS: CP866 2\n\x8F",
       TextCoding::Cp437, "", TextCoding::Utf8,
       "\x01"
       "CHRS: CP866 2\n\xD0\x9F"},
      {"\x01"
       "CHRS: LATIN-1 2\ncaf\xE9",
       TextCoding::Cp437, "", TextCoding::Latin1,
       "\x01"
       "CHRS: LATIN-1 2\ncaf\xE9"},
      {"\x01"
       "CHRS: NOT-A-SET 2\ncaf\x82",
       TextCoding::Cp437, "", TextCoding::Cp437,
       "\x01"
       "CHRS: NOT-A-SET 2\ncaf\x82"},
      {"\x01"
       "CHRS: IBMPC 2\ncaf\xE9",
       TextCoding::Latin1, "", TextCoding::Latin1,
       "\x01"
       "CHRS: IBMPC 2\ncaf\xE9"},  // a record's own Latin-1 stays
      {"plain \x8F", TextCoding::Cp437, "CP866 2", TextCoding::Utf8, "plain \xD0\x9F"},
      {"plain \x82", TextCoding::Cp437, "", TextCoding::Cp437, "plain \x82"},
  };
  for (const auto& c : cases) {
    // ftnTextCoding converts the text in place, so each case works on a copy.
    std::string text = c.text;
    EXPECT_EQ(ftnTextCoding(text, c.record, c.named), c.coding) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
  }
}

TEST(CharsetHints, Latin1ControlLines) {
  struct {
    std::string text;
    // The byte that must open the control line. The same text opened by 0x02 is a hint when 0x02
    // is asked for and none when 0x01 is.
    char prefix;
    bool latin1;
  } cases[] = {
      {"\x01"
       "CHRS: LATIN-1 2\rHello",
       '\x01', true},
      {"Hello\r\x01"
       "CHARSET: LATIN-1\r",
       '\x01', true},
      {"\x01"
       "CHRS: IBMPC 2\r",
       '\x01', false},
      {"\x01"
       "chrs: latin-1 2\r",
       '\x01', false},
      {"CHRS: LATIN-1 2\r", '\x01', false},
      {"\x02"
       "CHRS: LATIN-1 2\r",
       '\x02', true},
      {"\x02"
       "CHRS: LATIN-1 2\r",
       '\x01', false},
      {"\x01"
       "MSGID: 1:2/3 1\r\x01"
       "PID: x\r\x01"
       "CHRS: LATIN-1 2\r",
       '\x01', true},
      {"Hello\x01", '\x01', false},
      {"", '\x01', false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasLatin1Hint(c.text, c.prefix), c.latin1) << c.text;
}

TEST(CharsetHints, MimeCharsetOfHeaderLines) {
  struct {
    const char* line;
    // A line can name a set that is not Latin-1, as us-ascii and utf-8 do. ISO-8859-15 and
    // Windows-1252 count as Latin-1 too.
    bool named, latin1;
  } cases[] = {
      {"Content-Type: text/plain; charset=us-ascii", true, false},
      {"content-type: text/plain; charset=\"ISO-8859-1\"", true, true},
      {"Content-Type: text/plain; charset= \"iso-8859-15\"", true, true},
      {"Content-Type: text/plain; charset=utf-8", true, false},
      {"\tcharset=Windows-1252", true, true},
      {"\tformat=flowed", false, false},
      {"Content-Type: text/plain", false, false},
      {"Content-Type: text/plain; Charset=iso-8859-1", false, false},
      {"Content-Type:text/plain; charset=iso-8859-1", false, false},
      {"Subject: charset=iso-8859-1", false, false},
      {" charset=iso-8859-1", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    // Start from the opposite of the expected value to see it set (or kept).
    bool latin1 = !c.latin1;
    EXPECT_EQ(mimeCharset(c.line, latin1), c.named) << c.line;
    // A line that names no set must leave the flag alone. For "Subject: charset=iso-8859-1" it
    // starts as true and has to stay true.
    EXPECT_EQ(latin1, c.named ? c.latin1 : !c.latin1) << c.line;
  }
}

TEST(CharsetHints, OriginAddress) {
  struct {
    std::string text;
    // The rest of the line after the bracket and its blanks, closing bracket included. The last
    // bracket on the line decides: "(Home) (1:2/3)" gives 1:2/3, "(1:2/3) (Home)" gives nothing.
    std::optional<std::string> address;
  } cases[] = {
      {"Hi\n--- x\n * Origin: My BBS (2:240/1.5)\n", "2:240/1.5)"},
      {"Hi\n * Origin: My BBS (Home) (1:2/3)", "1:2/3)"},
      {"Hi\n * Origin: (  21:1/100) end\nnext (9:9/9)", "21:1/100) end"},
      {"Hi\n * Origin: My BBS 2:240/1\n", std::nullopt},
      {" * Origin: My BBS (2:240/1)\n", std::nullopt},
      {"Hi\n * Origin: My BBS (Home)\n(2:240/1)", std::nullopt},
      {"Hi\n * Origin: (1:2/3) (Home)\n", std::nullopt},
      {"Hi\n* Origin: X (1:2/3)\n", std::nullopt},
      {"A *bold* word\n**\n * Origin: X (1:2/3)\n", "1:2/3)"},
      {"\n * Origin: X (1:2/3)", "1:2/3)"},
      {"Hi\n *Origin: X (1:2/3)\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<size_t> at = originAddress(c.text);
    // Stops the test on a mismatch, since the check below reads both optionals.
    ASSERT_EQ(at.has_value(), c.address.has_value()) << c.text;
    // Without a newline find gives npos, and the huge count that results is cut by substr at the
    // end of the text.
    if (at) {
      // The rest of the Origin line from the found position.
      EXPECT_EQ(c.text.substr(*at, c.text.find('\n', *at) - *at), *c.address) << c.text;
    }
  }
}
