// Tests of the QWK header block: reading letter headers, writing reply headers.

#include "drivers/qwk/QwkHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace orv;

namespace {

// A header block with fields put at the given offsets; the rest blanks.
struct Block {
  unsigned char b[QWK_BLOCK];
  // Blanks are what an empty field holds, so a test sets just the fields it is about: a blank
  // number reads as 0 and a blank status byte as a public letter.
  Block() { std::memset(b, ' ', sizeof b); }
  // Copies exactly the bytes of s, with no terminator, padding or bounds check. A shorter string
  // leaves the old tail of the field in place, a longer one runs into the next field, and at +
  // s.size() must stay within QWK_BLOCK.
  Block& put(size_t at, const std::string& s) {
    std::memcpy(b + at, s.data(), s.size());
    return *this;
  }
  Block& byte(size_t at, unsigned char v) {
    b[at] = v;
    return *this;
  }
  std::string field(size_t at, size_t len) const {
    return std::string(reinterpret_cast<const char*>(b + at), len);
  }
};

TEST(QwkHeader, ReadsEveryFieldAtItsOffset) {
  Block k;
  k.put(0, "*").put(1, "   4711").put(8, "07-01-26").put(16, "02:44");
  k.put(21, "All").put(46, "Felonius").put(71, "This is a very long subject");
  // The conference number is stored low byte first: 0x2C + 0x01 * 256 = 44 + 256 = 300.
  k.put(108, "      42").put(116, "     3").byte(122, 0xE1).byte(123, 0x2C).byte(124, 0x01);
  QwkHeader h = QwkHeader::parse(k.b);
  EXPECT_TRUE(h.isPrivate);
  EXPECT_FALSE(h.notHeader);
  EXPECT_EQ(h.number, 4711);
  EXPECT_EQ(h.date, "07-01-26 02:44");
  EXPECT_EQ(h.to, "All");
  EXPECT_EQ(h.from, "Felonius");
  // The subject field holds 25 characters; the 26th byte is the next field.
  EXPECT_EQ(h.subject, "This is a very long subje");
  EXPECT_EQ(h.replyTo, 42);
  EXPECT_EQ(h.blocks, 3);
  EXPECT_EQ(h.conference, 300);
}

TEST(QwkHeader, NumberFieldsReadAsDecimalUpToTheFirstOtherByte) {
  // Blanks and tabs before the number are skipped, and a sign counts only directly before a digit,
  // so "- 5" gives 0. The literal with the NUL is split because "\02" would be a single octal
  // escape, and its length is passed because the string would otherwise end at the NUL.
  const struct {
    std::string field;  // the 6 bytes of the block count
    long blocks;
  } cases[] = {
      {"     3", 3},
      {"3     ", 3},
      {"12 34 ", 12},
      {"  +12 ", 12},
      {"   -5 ", -5},
      {"\t\t  7 ", 7},
      {"      ", 0},
      {"abc   ", 0},
      {"7abc  ", 7},
      {"- 5   ", 0},
      {std::string("1\0"
                   "2   ",
                   6),
       1},
      {"999999", 999999},
  };
  for (const auto& c : cases) {
    Block k;
    k.put(116, c.field);
    EXPECT_EQ(QwkHeader::parse(k.b).blocks, c.blocks) << "[" << c.field << "]";
  }
}

TEST(QwkHeader, StatusByteDecidesPrivateAndHeader) {
  const struct {
    unsigned char status;
    bool isPrivate;
    bool notHeader;
  } cases[] = {
      {' ', false, false}, {'-', false, false}, {'*', true, false},
      {'+', true, false},  {0x00, false, true}, {0xFF, false, true},
  };
  for (const auto& c : cases) {
    Block k;
    k.byte(0, c.status);
    QwkHeader h = QwkHeader::parse(k.b);
    // The cast makes a failure print the status as a number; 0x00 and 0xFF have no readable
    // character.
    EXPECT_EQ(h.isPrivate, c.isPrivate) << int(c.status);
    EXPECT_EQ(h.notHeader, c.notHeader) << int(c.status);
  }
}

TEST(QwkHeader, NamesLoseControlBytesAndTrailingBlanks) {
  Block k;
  // The 0x01 lands on the tab at offset 24 (21 + 3), so the test covers a different control byte
  // there. Inside a name it turns into a blank; the CR at the end has to vanish together with the
  // blanks after it.
  k.put(21, "Bob\tSmith").byte(24, 0x01).put(46, std::string(25, ' ')).put(71, "Hi\r");
  QwkHeader h = QwkHeader::parse(k.b);
  EXPECT_EQ(h.to, "Bob Smith");
  EXPECT_EQ(h.from, "");
  EXPECT_EQ(h.subject, "Hi");
}

TEST(QwkHeader, ReplyHeaderLayout) {
  QwkHeader r;
  r.conference = 12;
  r.date = "03-05-26 12:00";
  r.to = "SysOp";
  r.from = "A name much longer than twenty-five";
  r.subject = "Re: Welcome";
  r.blocks = 3;
  Block k;
  // Zeros instead of the usual blanks: a blank found below must have been written by
  // formatReply(), not left over from the constructor.
  std::memset(k.b, 0, sizeof k.b);
  r.formatReply(k.b);
  EXPECT_EQ(k.field(0, 1), " ");
  // In a reply this field carries the conference number, not a letter number: one blank, then the
  // digits, padded on the right to 7 bytes.
  EXPECT_EQ(k.field(1, 7), " 12    ");
  EXPECT_EQ(k.field(8, 8), "03-05-26");
  EXPECT_EQ(k.field(16, 5), "12:00");
  EXPECT_EQ(k.field(21, 25), "SysOp" + std::string(20, ' '));
  EXPECT_EQ(k.field(46, 25), "A name much longer than t");
  EXPECT_EQ(k.field(71, 25), "Re: Welcome" + std::string(14, ' '));
  EXPECT_EQ(k.field(96, 12), std::string(12, ' '));
  EXPECT_EQ(k.field(108, 8), std::string(8, ' ')) << "no letter answered";
  EXPECT_EQ(k.field(116, 6), "3     ");
  EXPECT_EQ(k.b[122], 0xE1);
  EXPECT_EQ(k.b[123], 12);
  EXPECT_EQ(k.b[124], 0);
  EXPECT_EQ(k.field(125, 3), "   ");

  r.isPrivate = true;
  r.replyTo = 4711;
  // 513 = 2 * 256 + 1 needs both bytes, giving 1 at offset 123 and 2 at 124. The block still holds
  // the first reply, so this also checks that old values are overwritten.
  r.conference = 513;
  r.formatReply(k.b);
  EXPECT_EQ(k.field(0, 1), "*");
  EXPECT_EQ(k.field(108, 8), " 4711   ");
  EXPECT_EQ(k.b[123], 1);
  EXPECT_EQ(k.b[124], 2);
}

TEST(QwkHeader, ReplyHeaderReadsBack) {
  QwkHeader r;
  r.isPrivate = true;
  r.conference = 7;
  r.date = "12-31-99 23:59";
  r.to = "Alice";
  r.from = "Bob";
  r.subject = "Lunch";
  r.replyTo = 99;
  r.blocks = 1;
  unsigned char b[QWK_BLOCK];
  // The buffer is uninitialised, so whatever parse() reads from it has to be set by formatReply().
  r.formatReply(b);
  QwkHeader h = QwkHeader::parse(b);
  EXPECT_TRUE(h.isPrivate);
  // The number comes back as the conference, since a reply stores that in the number field.
  EXPECT_EQ(h.number, 7);
  EXPECT_EQ(h.conference, 7);
  EXPECT_EQ(h.date, r.date);
  EXPECT_EQ(h.to, r.to);
  EXPECT_EQ(h.from, r.from);
  EXPECT_EQ(h.subject, r.subject);
  EXPECT_EQ(h.replyTo, 99);
  EXPECT_EQ(h.blocks, 1);
}

TEST(QwkHeader, PlausibleOnlyAsTheFormatWritesIt) {
  // A header at offset 128 of a file of 5 blocks (640 bytes).
  auto header = [] {
    Block k;
    // Offset 108 stays blank, so the sound header also shows that an empty number replied to is
    // accepted.
    k.put(0, " ").put(1, "12     ").put(8, "07-01-26").put(16, "02:44");
    k.put(21, "All").put(46, "Felonius").put(71, "Subject").put(116, "2     ");
    return k;
  };
  const struct {
    const char* what;
    size_t at;
    // The status byte 0 case builds its string by count, because a plain "\0" literal would
    // convert to an empty string and change nothing.
    std::string bytes;
    bool plausible;
  } cases[] = {
      {"a sound header", 0, " ", true},
      {"private", 0, "*", true},
      {"a comment to the sysop", 0, "~", true},
      {"a text block", 0, "H", false},
      {"status byte 0", 0, std::string(1, '\0'), false},
      {"status byte 0xFF", 0, "\xff", false},
      {"letters in the number", 1, "12a    ", false},
      {"letters in the date", 8, "Jan 1 26", false},
      {"a date with slashes", 8, "07/01/26", true},
      {"letters in the time", 16, "2pm  ", false},
      {"letters in the number replied to", 108, "  abc   ", false},
      {"a block count of 1", 116, "     1", true},
      {"a block count of 4, to the end", 116, "4     ", true},
      {"a block count past the end", 116, "5     ", false},
      {"a block count of 0", 116, "0     ", false},
      {"a negative block count", 116, "-5    ", false},
      {"no number", 116, "ABCDEF", false},
      {"blanks only", 116, "      ", false},
      {"two numbers", 116, " 2 3  ", false},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh sound header, so one field alone decides the result.
    Block k = header();
    k.put(c.at, c.bytes);
    // The block count includes the header itself and must fit between offset and file size: 128 +
    // 4 * 128 = 640 just fits, 5 blocks would need 768. The check is stricter than parse(), which
    // would read " 2 3  " as 2.
    EXPECT_EQ(QwkHeader::plausible(k.b, 128, 640), c.plausible) << c.what;
  }
}

}  // namespace
