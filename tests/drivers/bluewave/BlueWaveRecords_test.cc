// Decoding the records of a Blue Wave mail packet and the rules for its texts.

#include "drivers/bluewave/BlueWaveRecords.h"
#include "drivers/bluewave/BlueWaveText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace orv;

namespace {

// Stores the low byte first, as the decoders expect: 1300 is 0x0514 and becomes 14 05. There is no
// bounds check, so both at and at + 1 must lie inside the vector.
void put16(std::vector<unsigned char>& b, size_t at, unsigned v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}

// Works like put16 with four bytes: 0x01020304 is stored as 04 03 02 01, so a decoder that mixes
// up the byte order cannot pass.
void put32(std::vector<unsigned char>& b, size_t at, unsigned v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// Copies the letters without a terminator and relies on the buffer being filled with zeros
// beforehand. A text as long as its field therefore ends without a zero.
void putText(std::vector<unsigned char>& b, size_t at, const char* s) {
  std::memcpy(&b[at], s, std::strlen(s));
}

}  // namespace

TEST(BwInfHeader, DecodesTheUsedFields) {
  std::vector<unsigned char> b(BW_INF_HEADER_SIZE, 0);
  putText(b, 76, "Joe User");
  putText(b, 119, "Zorro");
  put16(b, 186, 240);
  put16(b, 188, 35);
  putText(b, 192, "The Sysop");
  putText(b, 235, "Test BBS");
  put16(b, 976, 1300);
  put16(b, 978, 90);
  put16(b, 980, 20);
  put16(b, 982, 200);
  b[985] = 25;
  b[986] = 60;
  std::memcpy(&b[987], "TESTBBS12", 9);  // all 9 bytes used: no terminator
  BwInfHeader h = BwInfHeader::decode(b.data());
  EXPECT_EQ(h.loginName, "Joe User");
  EXPECT_EQ(h.aliasName, "Zorro");
  EXPECT_EQ(h.userNet, 240u);
  EXPECT_EQ(h.userNode, 35u);
  EXPECT_EQ(h.sysopName, "The Sysop");
  EXPECT_EQ(h.systemName, "Test BBS");
  EXPECT_EQ(h.headerLength, 1300);
  EXPECT_EQ(h.areaRecordLength, 90);
  EXPECT_EQ(h.mixRecordLength, 20);
  EXPECT_EQ(h.ftiRecordLength, 200);
  EXPECT_EQ(h.longestName, 25);
  EXPECT_EQ(h.longestSubject, 60);
  EXPECT_EQ(h.packetId, "TESTBBS12");
}

// A declared length below the size this reader knows is raised to that size, while a larger one is
// kept: 79 becomes 80, but 81 stays 81. The two limits go the other way: 0 and anything above the
// maximum give the maximum, so 36 becomes 35 and 72 becomes 71.
TEST(BwInfHeader, LengthsAndLimitsOutOfRangeTakeTheFixedValues) {
  struct {
    unsigned declared[4];
    unsigned name, subject;
    int header, area, mix, fti, longestName, longestSubject;
  } cases[] = {
      {{0, 0, 0, 0}, 0, 0, 1230, 80, 14, 186, 35, 71},
      {{1229, 79, 13, 185}, 36, 72, 1230, 80, 14, 186, 35, 71},
      {{1230, 80, 14, 186}, 35, 71, 1230, 80, 14, 186, 35, 71},
      {{65535, 81, 15, 187}, 1, 1, 65535, 81, 15, 187, 1, 1},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> b(BW_INF_HEADER_SIZE, 0);
    // The four lengths are 16-bit words in a row at 976, 978, 980 and 982, in the order header,
    // area, mix, fti.
    for (int i = 0; i < 4; ++i) put16(b, 976 + 2 * i, c.declared[i]);
    b[985] = static_cast<unsigned char>(c.name);
    b[986] = static_cast<unsigned char>(c.subject);
    BwInfHeader h = BwInfHeader::decode(b.data());
    // The cases share the same checks, so the first declared length is added to a failure message
    // to tell which row failed.
    SCOPED_TRACE(c.declared[0]);
    EXPECT_EQ(h.headerLength, c.header);
    EXPECT_EQ(h.areaRecordLength, c.area);
    EXPECT_EQ(h.mixRecordLength, c.mix);
    EXPECT_EQ(h.ftiRecordLength, c.fti);
    EXPECT_EQ(h.longestName, c.longestName);
    EXPECT_EQ(h.longestSubject, c.longestSubject);
  }
}

TEST(BwAreaRecord, DecodesNumberTagTitleFlagsAndNetwork) {
  std::vector<unsigned char> b(BW_AREA_RECORD_SIZE, 0);
  // The six digits fill the field up to the first byte of the tag. A decoder that looked for a
  // zero instead of stopping after six bytes would return "123456FIDO.NET".
  std::memcpy(&b[0], "123456", 6);  // a full number field runs into the tag
  putText(b, 6, "FIDO.NET");
  putText(b, 27, "Netmail of the BBS");
  // The flag word starts at the odd offset 77, right before the network byte at 79 that makes
  // isInternet() true when it is 1.
  put16(b, 77, BW_AREA_NETMAIL | BW_AREA_POST);
  b[79] = 1;
  BwAreaRecord a = BwAreaRecord::decode(b.data());
  EXPECT_EQ(a.number, "123456");
  EXPECT_EQ(a.tag, "FIDO.NET");
  EXPECT_EQ(a.title, "Netmail of the BBS");
  EXPECT_EQ(a.flags, BW_AREA_NETMAIL | BW_AREA_POST);
  EXPECT_TRUE(a.isInternet());
  EXPECT_TRUE(a.hasNumber("123456"));
  // The whole number has to match: neither a shorter "12345" here nor "ab" against "abc" below is
  // enough, although case is ignored.
  EXPECT_FALSE(a.hasNumber("12345"));

  a.number = "abc";
  EXPECT_TRUE(a.hasNumber("ABC"));
  EXPECT_FALSE(a.hasNumber("ab"));
}

TEST(BwMixAndFtiRecord, DecodeTheirFields) {
  std::vector<unsigned char> m(BW_MIX_RECORD_SIZE, 0);
  putText(m, 0, "7");
  put16(m, 6, 300);
  put16(m, 8, 4);
  put32(m, 10, 0x01020304);
  BwMixRecord mix = BwMixRecord::decode(m.data());
  EXPECT_EQ(mix.number, "7");
  EXPECT_EQ(mix.letterCount, 300u);
  EXPECT_EQ(mix.personalCount, 4u);
  EXPECT_EQ(mix.ftiOffset, 0x01020304u);

  std::vector<unsigned char> f(BW_FTI_RECORD_SIZE, 0);
  // Header texts are tidied while they are decoded: the tab turns into a blank, and the trailing
  // blanks here and the carriage return in the next field are dropped.
  putText(f, 0, "Ann\tSender  ");
  putText(f, 36, "Bob\r");
  putText(f, 72, "Re: the subject");
  // The two blanks between date and time are kept, so the tidying does not squeeze blanks inside a
  // field.
  putText(f, 144, "01 Jan 24  10:00:00");
  put16(f, 164, 17);
  put16(f, 166, 12);
  // 100000 does not fit into 16 bits, so the text offset has to be read as a full 32-bit value.
  put32(f, 170, 100000);
  put32(f, 174, 5000);
  put16(f, 178, 0x0101);
  put16(f, 180, 2);
  put16(f, 182, 240);
  put16(f, 184, 1);
  BwFtiRecord fti = BwFtiRecord::decode(f.data());
  EXPECT_EQ(fti.from, "Ann Sender");
  EXPECT_EQ(fti.to, "Bob");
  EXPECT_EQ(fti.subject, "Re: the subject");
  EXPECT_EQ(fti.date, "01 Jan 24  10:00:00");
  EXPECT_EQ(fti.number, 17u);
  EXPECT_EQ(fti.replyTo, 12u);
  EXPECT_EQ(fti.textOffset, 100000u);
  EXPECT_EQ(fti.textLength, 5000u);
  EXPECT_EQ(fti.attributes, 0x0101u);
  EXPECT_EQ(fti.origZone, 2u);
  EXPECT_EQ(fti.origNet, 240u);
  EXPECT_EQ(fti.origNode, 1u);
}

// An empty name matches neither an empty recipient nor one made of blanks. Without that rule, a
// user whose name is not known would be given letters that have no recipient.
TEST(BwPersonalMatch, IgnoresCaseAndTrailingBlanksButNotLeadingOnes) {
  struct {
    const char* recipient;
    const char* name;
    bool match;
  } cases[] = {
      {"Joe User", "Joe User", true},
      {"JOE USER", "joe user", true},
      {"Joe User   ", "Joe User", true},
      {"Joe User", "Joe User  ", true},
      {" Joe User", "Joe User", false},
      {"Joe Use", "Joe User", false},
      {"", "", false},
      {"   ", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bwIsAddressedTo(c.recipient, c.name), c.match)
        << "'" << c.recipient << "' / '" << c.name << "'";
}

// If the text has a carriage return, that ends the lines and line feeds are dropped; without one,
// line feeds end them. One leading blank is skipped, a zero byte becomes a blank, and blanks and
// line ends at the end are cut. The byte 0x8D is removed only when strip is set, as the two "soft"
// rows show with the same input.
TEST(BwLetterText, FollowsTheTextRules) {
  struct {
    const char* raw;
    size_t n;
    bool strip;
    const char* text;
  } cases[] = {
      {" ", 1, false, ""},
      {"", 0, false, ""},
      {" Hello\r\nWorld\r\n", 15, false, "Hello\nWorld"},
      {" Hello\rWorld\r", 13, false, "Hello\nWorld"},
      {"Hello", 5, false, "Hello"},  // no leading blank: nothing skipped
      {"  two", 5, false, " two"},   // only one blank is skipped
      {" a\0b", 4, false, "a b"},
      {" soft\x8d\r\nline", 12, true, "soft\nline"},
      {" soft\x8d\r\nline", 12, false, "soft\x8d\nline"},
      {" unix\nline\n\n", 12, false, "unix\nline"},  // no CR anywhere: LF ends lines
      {" end  \r\r  \r", 11, false, "end"},
      {" a\r\r\rb", 6, false, "a\n\n\nb"},
  };
  // The length goes along with the pointer because a raw text may hold a zero byte: the row with
  // "a\0b" has 4 bytes, of which strlen would count 2.
  for (const auto& c : cases)
    EXPECT_EQ(bwLetterText(reinterpret_cast<const unsigned char*>(c.raw), c.n, c.strip), c.text)
        << "raw of " << c.n << " bytes: " << c.raw;
  // An empty text may come without any buffer (a letter of length 0).
  EXPECT_EQ(bwLetterText(nullptr, 0, false), "");
}

// The line must start with the control byte and hold nothing but digits after the keyword. A line
// that fails is passed over and the search goes on, so "x" followed by 3 gives 3. A number too
// large for unsigned gives no point instead of a wrapped one.
TEST(BwKludges, FmptControlLines) {
  struct {
    const char* text;
    std::optional<unsigned> point;
  } cases[] = {
      {"\001FMPT 5\nHello", 5u},
      {"Hello\n\001FMPT 12\nWorld", 12u},
      {"Hello\n\001FMPT 7", 7u},  // the last line has lost its line feed
      {"\001FMPT x\n", std::nullopt},
      {"\001FMPT \n", std::nullopt},
      {"\001FMPT 5a\n", std::nullopt},
      {"text \001FMPT 5\n", std::nullopt},  // not a control line
      {"\001FMPT 99999999999\n", std::nullopt},
      {"\001FMPT x\n\001FMPT 3\n", 3u},
  };
  for (const auto& c : cases) EXPECT_EQ(bwFmptPoint(c.text), c.point) << c.text;
}

TEST(BwKludges, OriginAddressStopsAtTheParenthesis) {
  std::string t = "Hi\n * Origin: Somewhere (2:240/1.5)\nmore";
  // The caller passes the position where the address starts; bwOriginAddress finds only its end.
  size_t pos = t.find("2:");
  EXPECT_EQ(bwOriginAddress(t, pos), std::optional<std::string>("2:240/1.5"));
  std::string bare = "Hi\n * Origin: Somewhere (2:240/1";
  // With the closing parenthesis cut off, the end of the text ends the address.
  EXPECT_EQ(bwOriginAddress(bare, bare.find("2:")), std::optional<std::string>("2:240/1"));
  std::string notFtn = "Hi\n * Origin: Somewhere (since 1990)\nmore";
  // "1990" is ended by a parenthesis as well, but it does not parse as an address, so nothing is
  // returned.
  EXPECT_EQ(bwOriginAddress(notFtn, notFtn.find("1990")), std::nullopt);
  // A position at the very end of the text is allowed and gives no address.
  EXPECT_EQ(bwOriginAddress(t, t.size()), std::nullopt);
}
