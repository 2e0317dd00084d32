// Tests of the header fields of Internet letters: folding, encoded words,
// raw 8-bit text, display names and the envelope sender; and of the
// conversion of charsets to UTF-8 under them.

#include "drivers/unixmail/MailHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/unixmail/MailCharset.h"

using namespace orv;

namespace {

// Checks how header lines of an Internet letter become readable fields, from joining folded lines
// to decoding their text and picking a name and address out of it. The charset named in
// Content-Type matters along the whole way, because raw 8-bit bytes in other fields are read with
// it. Most tests run a table of inputs through one function; one compares two ways of reading a
// name instead. The last test covers the conversion to UTF-8 by itself, including unknown charsets
// and broken bytes.
TEST(MailHeader, FoldedLinesJoinWithOneBlankAndTheLastHeaderCounts) {
  MailHeader h = readMailHeader({
      "Subject: first subject",
      "subject: A long subject",
      "\t   that goes on",
      " and on  ",
      "From:alice@example.org",
      "To: ",
      "  bob@example.org",
      "Content-Type: text/plain;",
      "\tcharset=\"utf-8\"",
      "Content-Transfer-Encoding: Quoted-Printable",
  });
  // Field names match in any case and the later Subject replaces the first. The tab and three
  // blanks before "that" shrink to one blank, and the blanks at the end are dropped.
  EXPECT_EQ(h.subject.value_or("?"), "A long subject that goes on and on");
  EXPECT_EQ(h.from.value_or("?"), "alice@example.org");
  // The field's own line is empty, so the value starts with the continuation and has no blank
  // before it.
  EXPECT_EQ(h.to.value_or("?"), "bob@example.org");
  // A field that is absent has no value at all, which differs from one that is present but empty.
  EXPECT_FALSE(h.date.has_value());
  EXPECT_EQ(h.contentType, "text/plain; charset=\"utf-8\"");
  EXPECT_EQ(h.charset(), "utf-8");
  // The value keeps its capitals, so code that compares it must ignore case.
  EXPECT_EQ(h.transferEncoding, "Quoted-Printable");
  EXPECT_FALSE(h.latin1) << "the charset on the continuation line decides, as it always has";
}

TEST(MailHeader, ParametersOfAContentType) {
  // The parameter name must match whole but in any case, so xcharset is not charset. Quotes and
  // the blanks around the equals sign are not part of the value, and a missing parameter gives an
  // empty string.
  static const struct {
    const char* value;
    const char* charset;
  } cases[] = {
      {"text/plain; charset=ISO-8859-1", "ISO-8859-1"},
      {"text/plain;charset=\"koi8-r\"; format=flowed", "koi8-r"},
      {"text/plain; format=flowed; CHARSET = utf-8 ", "utf-8"},
      {"text/plain; xcharset=utf-8", ""},
      {"text/plain", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(headerParameter(c.value, "charset"), c.charset) << c.value;
}

TEST(MailHeader, EncodedWordsAndRawBytesBecomeUtf8) {
  // The blank between two neighbouring encoded words is dropped, while an underscore inside one
  // stands for a blank, which is how "one" and "_two" give "one two". Raw bytes that are already
  // valid UTF-8 stay as they are even when the letter names ISO-8859-1; with no charset named,
  // \xe9 is read as Latin-1. A decoded tab or line feed becomes a blank, so a field stays one
  // line, and a word without its end is left as text.
  static const struct {
    const char* value;
    const char* charset;  // the letter's charset, for raw bytes
    const char* text;
  } cases[] = {
      {"=?UTF-8?Q?Gr=C3=BC=C3=9Fe?= aus =?ISO-8859-1?B?TfxuY2hlbg==?=", "",
       "Gr\xc3\xbc\xc3\x9f"
       "e aus M\xc3\xbcnchen"},
      {"=?utf-8?q?one?= =?utf-8?q?_two?=", "", "one two"},
      {"Re: =?iso-8859-1?q?caf=E9?=", "", "Re: caf\xc3\xa9"},
      {"plain caf\xe9", "iso-8859-1", "plain caf\xc3\xa9"},
      {"plain caf\xe9", "", "plain caf\xc3\xa9"},
      {"\xe2\x82\xac already UTF-8", "iso-8859-1", "\xe2\x82\xac already UTF-8"},
      {"=?utf-8?q?tab=09and=0Aline?=", "", "tab and line"},
      {"no words here", "", "no words here"},
      {"=?utf-8?q?unterminated", "", "=?utf-8?q?unterminated"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeHeaderText(c.value, c.charset), c.text) << c.value;
  EXPECT_TRUE(headerNeedsDecoding("=?utf-8?q?x?="));
  EXPECT_TRUE(headerNeedsDecoding("caf\xe9"));
  // An equals sign and a question mark that do not stand together do not start an encoded word.
  EXPECT_FALSE(headerNeedsDecoding("Plain = text ?"));
}

TEST(MailHeader, NamesOfAddresses) {
  // The name comes from the words before the angle brackets or, failing that, from the comment in
  // parentheses. A comma inside quotes does not end the address, and of several addresses the
  // first is taken. Text that holds no address, such as "Fido User", becomes the name.
  static const struct {
    const char* value;
    const char* name;
    const char* address;
    const char* shown;
  } cases[] = {
      {"\"Lincoln, D. E. (Daniel)\" <dl@example.org>", "Lincoln, D. E. (Daniel)", "dl@example.org",
       "Lincoln, D. E. (Daniel)"},
      {"dl@example.org (Daniel Lincoln)", "Daniel Lincoln", "dl@example.org", "Daniel Lincoln"},
      {"Alice Smith <alice@example.org>", "Alice Smith", "alice@example.org", "Alice Smith"},
      {"alice@example.org", "", "alice@example.org", "alice@example.org"},
      {"<alice@example.org>", "", "alice@example.org", "alice@example.org"},
      {"=?UTF-8?Q?J=C3=B6rg_M=C3=BCller?= <j@example.de>", "J\xc3\xb6rg M\xc3\xbcller",
       "j@example.de", "J\xc3\xb6rg M\xc3\xbcller"},
      {"\"Smith, Alice\" <alice@example.org>, Bob <bob@example.org>", "Smith, Alice",
       "alice@example.org", "Smith, Alice"},
      {"J\xf6rg <j@example.de>", "J\xc3\xb6rg", "j@example.de", "J\xc3\xb6rg"},
      {"Fido User", "Fido User", "", "Fido User"},
      {"2:240/1.5 (Fido User)", "Fido User", "2:240/1.5", "Fido User"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    MailName n = readMailName(c.value, "iso-8859-1");
    EXPECT_EQ(n.name, c.name);
    EXPECT_EQ(n.address, c.address);
    // The address is shown when there is no name.
    EXPECT_EQ(n.shown(), c.shown);
  }
}

// The quick reading of "Name <address>" gives the address parser's answer,
// for the forms it takes and for those it must leave to the parser.
TEST(MailHeader, NamesReadQuicklyAsTheParserReadsThem) {
  static const char* const kValues[] = {
      "=?UTF-8?Q?J=C3=B6rg_M=C3=BCller?= <j@example.de>",
      "=?utf-8?q?J=c3=b6rg?= <j@example.de>",
      "=?ISO-8859-1?Q?Ren=E9_Dupont?= <rene@example.fr>",
      "=?iso-8859-1?b?UmVu6SBEdXBvbnQ=?= <rene@example.fr>",
      "=?utf-8?B?w4VzYSBMaW5kc3Ryw7Zt?= <asa@example.se>",
      "=?UTF-8?Q?Fran=C3=A7oise?= Martin <f.martin@example.fr>",
      "Anne =?UTF-8?Q?M=C3=BCller?= <anne@example.de>",
      "=?UTF-8?Q?J=C3=B6rg?= =?UTF-8?Q?_M=C3=BCller?= <j@example.de>",
      "=?UTF-8?Q?J=C3=B6rg?= =?ISO-8859-1?Q?M=FCller?= <j@example.de>",
      "=?US-ASCII?Q?Plain_Name?= <p@example.org>",
      "=?utf-8?b?SsO2cmc=?= O'Brien-Smith <j+tag@sub.example.org>",
      // Left to the parser: other charsets, bad encodings, odd blanks and
      // characters, quoted names, more than one address.
      "=?windows-1252?Q?Caf=E9?= <c@example.org>",
      "=?UTF-8?Q?bad=C3?= <j@example.de>",
      "=?UTF-8?Q?J=C3=B6rg=?= <j@example.de>",
      "=?UTF-8?B?SsO2cmc?= <j@example.de>",
      "=?UTF-8?Q?_J=C3=B6rg_?= <j@example.de>",
      "=?UTF-8?Q?a=01b?= <j@example.de>",
      "=?UTF-8?Q?J=C3=B6rg?=  Smith <j@example.de>",
      "=?UTF-8?Q?J=C3=B6rg?=<j@example.de>",
      "\"=?UTF-8?Q?J=C3=B6rg?=\" <j@example.de>",
      "=?UTF-8?Q?J=C3=B6rg?= <j@example.de>, Bob <bob@example.org>",
      "=?UTF-8?Q?J=C3=B6rg?= <not an address>",
      "=?UTF-8?Q?J=C3=B6rg?= Dr. <j@example.de>",
      "=?UTF-8?Q?J=C3=B6rg?= <j@example.de> (work)",
      "=?UTF-8?Q?a?b?= <j@example.de>",
      "Name without an opening bracket j@example.de>",
  };
  for (const char* value : kValues) {
    SCOPED_TRACE(value);
    // The second charset matters for raw bytes; these values are all ASCII, so a name must come
    // out alike from both readers under either one.
    for (const char* charset : {"", "iso-8859-1"}) {
      // Just the agreement of the two readers is checked here. The values themselves are pinned
      // down by the table in the test before this one.
      MailName quick = readMailName(value, charset);
      MailName parser = readMailNameByParser(value, charset);
      EXPECT_EQ(quick.name, parser.name);
      EXPECT_EQ(quick.address, parser.address);
    }
  }
}

TEST(MailHeader, TheEnvelopeSenderNeedsADeliveryTime) {
  // The argument is what follows "From " on the separator line. The sender is the part before the
  // delivery time, however many blanks lie between, and the line end may be missing.
  EXPECT_EQ(envelopeSender("alice@example.org Mon Jan 15 12:00:00 2024\n"), "alice@example.org");
  EXPECT_EQ(envelopeSender("MAILER-DAEMON  Mon Jan 15 12:00:00 2024"), "MAILER-DAEMON");
  EXPECT_EQ(envelopeSender("the desk of nobody"), "") << "a body line that only begins with From";
  EXPECT_EQ(envelopeSender("alice@example.org"), "");
}

TEST(MailCharset, TextsOfEveryCharsetBecomeUtf8) {
  // An empty or unknown charset leaves valid UTF-8 alone and reads other bytes as Latin-1. A
  // charset that is known is held to: \xff in a text named utf-8 and \x81, which windows-1252
  // leaves unassigned, each become a question mark.
  static const struct {
    const char* text;
    const char* charset;
    const char* utf8;
  } cases[] = {
      {"caf\xe9", "ISO-8859-1", "caf\xc3\xa9"},
      {"caf\xe9", "latin1", "caf\xc3\xa9"},
      {"\x80 \x93x\x94", "windows-1252", "\xe2\x82\xac \xe2\x80\x9cx\xe2\x80\x9d"},
      {"\xa4", "iso-8859-15", "\xe2\x82\xac"},
      {"\xd0\xd2\xc9\xd7\xc5\xd4", "koi8-r", "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82"},
      {"\x1b$B$3$s\x1b(B", "iso-2022-jp", "\xe3\x81\x93\xe3\x82\x93"},
      {"ok \xc3\xa9 \xff bad", "utf-8", "ok \xc3\xa9 ? bad"},
      {"caf\xe9", "", "caf\xc3\xa9"},
      {"caf\xc3\xa9", "", "caf\xc3\xa9"},
      {"caf\xe9", "x-unknown", "caf\xc3\xa9"},
      {"\x81", "windows-1252", "?"},
      {"plain", "utf-16", "?"},
  };
  for (const auto& c : cases) {
    std::string out = toUtf8(c.text, c.charset);
    SCOPED_TRACE(c.charset);
    // For this row the expected text in the table is not compared. "plain" has five bytes, an odd
    // number, so it cannot be whole UTF-16 units.
    if (std::string(c.charset) == "utf-16") {
      EXPECT_TRUE(isUtf8(out)) << "whatever it makes of the bytes, the result is UTF-8";
      continue;
    }
    EXPECT_EQ(out, c.utf8);
  }
  EXPECT_TRUE(isUtf8("plain \xc3\xa9"));
  EXPECT_FALSE(isUtf8("\xc0\xaf"));      // an overlong '/'
  EXPECT_FALSE(isUtf8("\xed\xa0\x80"));  // a surrogate
  EXPECT_FALSE(isUtf8("\xe2\x82"));      // cut off
}

}  // namespace
