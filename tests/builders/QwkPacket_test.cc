// Tests of the QWK packet builder: block layout, header offsets, index files.

#include "tests/support/ByteRecord.h"
#include "tests/support/QwkPacket.h"

#include <gtest/gtest.h>

using namespace orvtest;

namespace {

// Index record number as a reader decodes it: the three mantissa bytes with
// the hidden bit, shifted by the exponent; exponent 0 is 0.
uint32_t decodeMbf(const std::string& b, size_t at) {
  unsigned b0 = static_cast<unsigned char>(b[at]), b1 = static_cast<unsigned char>(b[at + 1]);
  unsigned b2 = static_cast<unsigned char>(b[at + 2]), b3 = static_cast<unsigned char>(b[at + 3]);
  if (b3 == 0) return 0;
  // The top mantissa bit is 1 for every nonzero number, so its place is used for the sign and it
  // is put back here.
  uint32_t mantissa = ((b2 | 0x80u) << 16) | (b1 << 8) | b0;
  // 152 is the exponent bias 128 plus the 24 mantissa bits. For 10 the bytes are 00 00 20 84: the
  // mantissa is 0xA00000, and shifting it by 152 - 132 = 20 gives 10. An exponent above 152 would
  // make the shift count negative, so this decodes numbers below 2^24 only.
  return mantissa >> (152 - b3);
}

unsigned le16(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

std::string hex(const std::string& b) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : b) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

}  // namespace

TEST(Mbf, KnownEncodingsAndTheReadersDecoding) {
  struct {
    uint32_t value;
    const char* bytes;
  } cases[] = {{0, "00000000"},  {1, "00000081"},   {2, "00000082"},   {3, "00004082"},
               {10, "00002084"}, {129, "00000188"}, {256, "00000089"}, {1000000, "00247494"}};
  for (const auto& c : cases) EXPECT_EQ(hex(mbfBytes(c.value)), c.bytes) << c.value;
  // Sparse steps (1, 4, 13, 40) up to the limit of the 24-bit mantissa.
  for (uint32_t v = 1; v < (1u << 24); v = v * 3 + 1) EXPECT_EQ(decodeMbf(mbfBytes(v), 0), v) << v;
  // Every value past the 16-bit boundary. ASSERT stops at the first mismatch, where EXPECT could
  // print thousands.
  for (uint32_t v = 1; v <= 70000; ++v) ASSERT_EQ(decodeMbf(mbfBytes(v), 0), v) << v;
}

TEST(QwkPacketBuilder, TextBlocksArePaddedWithBlanksAndCounted) {
  const std::string line127(127, 'a');
  // A line end is stored as the single byte 0xE3. With 127 characters it still fits the block;
  // with 128 it spills alone into a third one.
  struct {
    std::string text;
    long blocks;            // header block included
    std::string lastBlock;  // the letter's last text block, "" for none
  } cases[] = {
      {"", 1, ""},
      {"x", 2, "x" + std::string(127, ' ')},
      {"hi\n", 2, "hi\xE3" + std::string(125, ' ')},
      {line127 + "\n", 2, line127 + "\xE3"},  // fills its block exactly: no padding
      {line127 + "b\n", 3, "\xE3" + std::string(127, ' ')},
  };
  for (const auto& c : cases) {
    QwkPacket p;
    p.conference(1, "One");
    p.letter(1, "A", "B", "first", c.text);
    // A second letter without text, to show where the first one ends; it adds just its header
    // block.
    p.letter(1, "C", "D", "marker", "");
    QwkPacketBuilder b(p);
    std::string dat = b.messagesDat();
    // The leading block of the file, the blocks of the first letter and the marker's header: for
    // "x" that is 1 + 2 + 1 = 4 blocks.
    ASSERT_EQ(dat.size(), static_cast<size_t>(1 + c.blocks + 1) * 128) << c.text.size();
    EXPECT_EQ(dat.substr(128 + 116, 6), std::to_string(c.blocks) + std::string(5, ' '));
    if (!c.lastBlock.empty()) {
      // Block 0 leads the file and block 1 is the header, so a letter of 3 blocks has its text in
      // blocks 2 and 3 and the last one starts at 3 * 128.
      EXPECT_EQ(dat.substr(c.blocks * 128, 128), c.lastBlock);
    }
    // The next letter's header follows right after the last text block.
    EXPECT_EQ(b.headerBlock(1), 2 + c.blocks);
    EXPECT_EQ(dat.substr((1 + c.blocks) * 128 + 71, 6), "marker");
  }
}

TEST(QwkPacketBuilder, HeaderFieldsSitAtTheirOffsets) {
  QwkPacket p;
  p.conference(300, "Big");
  // The reference changes the letter inside the packet, so the fields must be set before
  // messagesDat() is called.
  QwkPacket::Letter& l =
      p.letter(300, "A SENDER WITH A VERY LONG NAME", "JOHN DOE", "Subject", "t\n");
  l.status = '*';
  l.number = 4711;
  l.replyTo = 42;
  l.date = "12-31-99";
  l.time = "23:59";
  std::string h = QwkPacketBuilder(p).messagesDat().substr(128, 128);
  EXPECT_EQ(h[0], '*');
  EXPECT_EQ(h.substr(1, 7), "4711   ");
  EXPECT_EQ(h.substr(8, 8), "12-31-99");
  EXPECT_EQ(h.substr(16, 5), "23:59");
  EXPECT_EQ(h.substr(21, 25), "JOHN DOE" + std::string(17, ' '));
  // The name has 30 characters and is cut to the 25 of its field, with no terminator.
  EXPECT_EQ(h.substr(46, 25), "A SENDER WITH A VERY LONG");
  EXPECT_EQ(h.substr(71, 25), "Subject" + std::string(18, ' '));
  EXPECT_EQ(h.substr(108, 8), "42      ");
  EXPECT_EQ(h.substr(116, 6), "2     ");
  EXPECT_EQ(static_cast<unsigned char>(h[122]), 0xE1);
  EXPECT_EQ(le16(h, 123), 300u);

  // A letter that answers nothing has a blank field, not the digit 0.
  l.replyTo = 0;
  EXPECT_EQ(QwkPacketBuilder(p).messagesDat().substr(128 + 108, 8), std::string(8, ' '));
}

TEST(QwkPacketBuilder, IndexRecordsPointAtTheirHeaders) {
  QwkPacket p;
  p.userName = "John Doe";
  p.conference(0, "Main").conference(1, "General").conference(2, "Empty");
  // 300 characters take three text blocks, so the next header does not simply follow in the next
  // block: header in block 1, text in 2 to 4, next header in block 5.
  p.letter(1, "A", "ALL", "one", std::string(300, 'x'));
  p.letter(0, "B", "JOHN DOE", "two", "");
  p.letter(1, "C", "john doe", "three", "short\n");
  p.letter(7, "D", "ALL", "orphan", "text\n");  // a conference control.dat does not list
  QwkPacketBuilder b(p);
  FileSet files = b.files();
  // Conference 2 has no letters and gets no index, while the unlisted conference 7 does. The
  // personal index takes letters to the user whatever the case of the name.
  EXPECT_EQ(files.names(), (std::vector<std::string>{"CONTROL.DAT", "MESSAGES.DAT", "000.NDX",
                                                     "001.NDX", "007.NDX", "PERSONAL.NDX"}));
  std::string dat = files.get("MESSAGES.DAT");
  struct {
    const char* index;
    std::vector<std::string> subjects;
  } cases[] = {{"000.NDX", {"two"}},
               {"001.NDX", {"one", "three"}},
               {"007.NDX", {"orphan"}},
               {"PERSONAL.NDX", {"two", "three"}}};
  for (const auto& c : cases) {
    std::string ndx = files.get(c.index);
    ASSERT_EQ(ndx.size(), c.subjects.size() * 5) << c.index;
    for (size_t i = 0; i < c.subjects.size(); ++i) {
      // The record number times 128 is where the letter's text starts.
      size_t header = decodeMbf(ndx, i * 5) * 128 - 128;
      ASSERT_LT(header + 128, dat.size() + 1) << c.index;
      std::string subject = c.subjects[i];
      EXPECT_EQ(dat.substr(header + 71, subject.size()), subject) << c.index;
      // The fifth index byte holds just the low byte of the conference number; 300 would be stored
      // as 44.
      EXPECT_EQ(static_cast<unsigned char>(ndx[i * 5 + 4]), le16(dat, header + 123) & 0xFF);
    }
  }
}

TEST(QwkPacketBuilder, SwitchesNameAndOmitIndexFiles) {
  QwkPacket p;
  p.conference(0, "Main").conference(1, "General");
  p.letter(0, "A", "ALL", "s", "t\n");
  p.paddedIndexNames = false;
  p.upperCaseNames = false;
  // Brings an index for conference 1, which has no letters. No personal index appears, though: the
  // one letter is to ALL.
  p.emptyIndexes = true;
  EXPECT_EQ(QwkPacketBuilder(p).files().names(),
            (std::vector<std::string>{"control.dat", "messages.dat", "0.ndx", "1.ndx"}));
  // emptyIndexes is still on, but without index files it has no effect.
  p.indexFiles = false;
  EXPECT_EQ(QwkPacketBuilder(p).files().names(),
            (std::vector<std::string>{"control.dat", "messages.dat"}));
}

TEST(QwkPacketBuilder, ControlDatListsTheConferences) {
  QwkPacket p;
  p.sysop = "Sam Sysop, Sysop";
  p.conference(0, "Main Board").conference(5, "Trading Post");
  p.letter(5, "A", "ALL", "s", "t\n");
  // After the name come an empty line, a 0, the number of letters (1) and the number of
  // conferences less one (2 - 1 = 1). Conference numbers may have gaps, as 0 and 5 do.
  EXPECT_EQ(QwkPacketBuilder(p).controlDat(),
            "Orvandel Test BBS\r\nAnytown, USA\r\n555-555-0100\r\nSam Sysop, Sysop\r\n0,MYBBS\r\n"
            "01-15-2024,12:00:00\r\nJOHN DOE\r\n\r\n0\r\n1\r\n1\r\n"
            "0\r\nMain Board\r\n5\r\nTrading Post\r\nHELLO\r\nNEWS\r\nGOODBYE\r\n");
}
