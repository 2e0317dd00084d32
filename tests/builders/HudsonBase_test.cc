// Tests of the Hudson message base builder.

#include "tests/support/HudsonBase.h"

#include <gtest/gtest.h>

using namespace orvtest;

namespace {

// Builds a base of three messages on boards 1 and 200 and checks that its files agree with each
// other: counts, message numbers, text block positions and last-read marks. One message is deleted
// and one has no text, as these are the cases where the files could drift apart. A second test
// covers a date too long for its field.
unsigned le16(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

// Reads a string stored as a length byte followed by that many characters.
std::string counted(const std::string& b, size_t at) {
  return b.substr(at + 1, static_cast<unsigned char>(b[at]));
}

}  // namespace

TEST(HudsonBaseBuilder, FilesAgreeOnCountsNumbersAndTextBlocks) {
  HudsonBase base;
  base.board(1, "GENERAL").board(200, "LAST");
  // The index is the order of adding, not the board number: boards[1] is board 200.
  base.boards[1].lastRead = 150;
  base.message(1, "ALICE", "SYSOP", "long", std::string(300, 'x') + "\nend\n");
  base.message(200, "BOB", "ALL", "gone", "deleted text\n").deleted = true;
  base.message(200, "CAROL", "ALL", "empty", "");
  HudsonBaseBuilder b(base);
  FileSet files = b.files();
  EXPECT_EQ(files.names(), (std::vector<std::string>{"MSGINFO.BBS", "MSGIDX.BBS", "MSGHDR.BBS",
                                                     "MSGTXT.BBS", "LASTREAD.BBS", "AREAS.BBS"}));
  std::string info = files.get("MSGINFO.BBS");
  ASSERT_EQ(info.size(), 406u);
  EXPECT_EQ(le16(info, 0), 1u);
  EXPECT_EQ(le16(info, 2), 3u);
  EXPECT_EQ(le16(info, 4), 2u);            // the deleted message does not count
  EXPECT_EQ(le16(info, 6), 1u);            // board 1
  EXPECT_EQ(le16(info, 6 + 2 * 199), 1u);  // board 200
  // Three bytes per message: number, low byte first, then board. The deleted one has 0xFFFF for
  // its number but keeps its board, 200 or 0xC8.
  EXPECT_EQ(files.get("MSGIDX.BBS"), std::string("\x01\x00\x01\xFF\xFF\xC8\x03\x00\xC8", 9));

  std::string hdr = files.get("MSGHDR.BBS"), txt = files.get("MSGTXT.BBS");
  ASSERT_EQ(hdr.size(), 3u * 187);
  // 300 + 1 + 3 + 1 bytes with CR line ends take two blocks of 255.
  EXPECT_EQ(le16(hdr, 8), 0u);
  EXPECT_EQ(le16(hdr, 10), 2u);
  EXPECT_EQ(le16(hdr, 187 + 8), 2u);
  EXPECT_EQ(le16(hdr, 2 * 187 + 10), 0u);
  EXPECT_EQ(static_cast<unsigned char>(hdr[187 + 24]) & 0x01, 0x01);
  // A block is a length byte and 255 characters. The messages take 2, 1 and 0 blocks; the deleted
  // text is still stored.
  ASSERT_EQ(txt.size(), 3u * 256);
  EXPECT_EQ(counted(txt, 0) + counted(txt, 256), std::string(300, 'x') + "\rend\r");
  EXPECT_EQ(counted(hdr, 42), "SYSOP");
  EXPECT_EQ(counted(hdr, 78), "ALICE");
  EXPECT_EQ(counted(hdr, 114), "long");
  EXPECT_EQ(static_cast<unsigned char>(hdr[26]), 1u);

  std::string lastread = files.get("LASTREAD.BBS");
  ASSERT_EQ(lastread.size(), 400u);
  EXPECT_EQ(le16(lastread, 2 * 199), 150u);
  EXPECT_EQ(files.get("AREAS.BBS"), "; Orvandel test base\r\n1 GENERAL\r\n200 LAST\r\n");
}

TEST(HudsonBaseBuilder, NineCharacterDateRunsIntoTheToNameLengthByte) {
  HudsonBase base;
  HudsonBase::Message& m = base.message(1, "ALICE", "SYSOP", "s", "t");
  m.date = "01-02-100";
  // The date has its length at 33 and room for eight characters at 34 to 41. The ninth falls on
  // 42, where a reader would take '0' as a length of 48.
  std::string h = HudsonBaseBuilder(base).headerRecord(0);
  EXPECT_EQ(static_cast<unsigned char>(h[33]), 9u);
  EXPECT_EQ(h.substr(34, 9), "01-02-100");  // the ninth character is the to-name's length byte
  EXPECT_EQ(h.substr(43, 6), std::string("SYSOP\0", 6));
  EXPECT_EQ(counted(h, 78), "ALICE");
}
