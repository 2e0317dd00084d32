// Tests of the QWK reply packet builder: the BBSID.msg layout.

#include "tests/support/QwkReplyPacket.h"

#include <gtest/gtest.h>

using namespace orvtest;

// Checks the message file of a QWK reply packet byte by byte. It opens with a 128 byte block
// holding the BBS id; each reply then adds a header block and its text blocks, and the count in
// the header includes the header itself. One test varies the text length around the edge of a
// block, the other reads the header fields of two replies.
TEST(QwkReplyPacketBuilder, TextBlocksEndInE3UnlessTheTextFillsThem) {
  const std::string chars127(127, 'a');
  struct {
    std::string text;
    const char* blockField;
    std::string textBlocks;  // everything after the header block
  } cases[] = {
      {"", "1     ", ""},
      {"hello", "2     ", "hello\xE3" + std::string(122, ' ')},
      {"hello\n", "2     ", "hello\xE3" + std::string(122, ' ')},  // its own 0xE3, then a blank
      {chars127 + "\n", "2     ", chars127 + "\xE3"},              // 128 bytes fill the block
      {chars127 + "b", "2     ", chars127 + "b"},                  // the 0xE3 would fall outside
      {chars127 + "b\n", "3     ", chars127 + "b" + "\xE3" + std::string(127, ' ')},
  };
  for (const auto& c : cases) {
    QwkReplyPacket r;
    r.reply(1, "ALL", "s", c.text);
    std::string msg = QwkReplyPacketBuilder(r).msgFile();
    // The 256 bytes are the id block and the reply's header.
    ASSERT_EQ(msg.size(), 256 + c.textBlocks.size()) << c.text.size();
    EXPECT_EQ(msg.substr(128 + 116, 6), c.blockField) << c.text.size();
    EXPECT_EQ(msg.substr(256), c.textBlocks) << c.text.size();
  }
}

TEST(QwkReplyPacketBuilder, HeaderFieldsSitAtTheirOffsets) {
  QwkReplyPacket r;
  r.bbsId = "MYBBS";
  QwkReplyPacket::Reply& a = r.reply(12, "ALICE", "Re: Hello", "x\n");
  a.isPrivate = true;
  a.replyTo = 7;
  a.date = "03-14-24";
  a.time = "19:30";
  r.reply(3, "BOB", "New", "y\n");  // answers no letter
  QwkReplyPacketBuilder b(r);
  EXPECT_EQ(b.msgName(), "MYBBS.msg");
  EXPECT_EQ(QwkReplyPacketBuilder::replyPacketName("LONGBBSNAME"), "LONGBBSN.rep");
  std::string msg = b.msgFile();
  ASSERT_EQ(msg.size(), 5u * 128);
  EXPECT_EQ(msg.substr(0, 128), "MYBBS" + std::string(123, ' '));
  std::string h = msg.substr(128, 128);
  EXPECT_EQ(h[0], '*');
  // The conference number stands here as text with a leading blank, and again as two binary bytes
  // at 123.
  EXPECT_EQ(h.substr(1, 7), " 12    ");
  EXPECT_EQ(h.substr(8, 13), "03-14-2419:30");
  EXPECT_EQ(h.substr(21, 25), "ALICE" + std::string(20, ' '));
  EXPECT_EQ(h.substr(46, 25), "JOHN DOE" + std::string(17, ' '));
  EXPECT_EQ(h.substr(71, 25), "Re: Hello" + std::string(16, ' '));
  EXPECT_EQ(h.substr(96, 12), std::string(12, ' '));
  EXPECT_EQ(h.substr(108, 8), " 7      ");
  // The length of 6 is needed because the high byte of conference 12 is zero and would otherwise
  // end the string.
  EXPECT_EQ(h.substr(122, 6), std::string("\xE1\x0C\x00   ", 6));
  // The first reply fills blocks 1 and 2 with header and text, so the second header is block 3.
  std::string second = msg.substr(3 * 128, 128);
  EXPECT_EQ(second[0], ' ');
  EXPECT_EQ(second.substr(108, 8), std::string(8, ' '));
  EXPECT_EQ(second.substr(123, 2), std::string("\x03\x00", 2));
}
