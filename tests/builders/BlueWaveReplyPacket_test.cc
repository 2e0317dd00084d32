// Tests of the Blue Wave reply packet builder: .upl, .upi and .net records.

#include "tests/support/BlueWaveReplyPacket.h"

#include <gtest/gtest.h>

using namespace orvtest;

namespace {

// Checks the files built for one ordinary and one netmail reply, reading numbers and text back at
// fixed offsets. Both replies get a record in .upl and a text file of their own. Beyond that they
// part: the ordinary one has a record in .upi, the netmail one in .net. The second test covers
// packets without netmail, and replies to Internet addresses.
uint32_t le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Returns the field up to its first NUL, or its full width if there is none.
std::string cstr(const std::string& b, size_t at, size_t width) {
  std::string field = b.substr(at, width);
  return field.substr(0, field.find('\0'));
}

}  // namespace

TEST(BlueWaveReplyPacketBuilder, OrdinaryAndNetmailRepliesGoToTheirFiles) {
  BlueWaveReplyPacket r;
  BlueWaveReplyPacket::Reply& plain = r.reply("GENERAL", "ALL", "Hello", "one\ntwo\n");
  plain.isPrivate = true;
  plain.fileName = "MYBBS.001";
  BlueWaveReplyPacket::Reply& net = r.reply("NETMAIL", "ALICE", "Private", "hi\n");
  net.netmail = true;
  net.isPrivate = true;
  net.attributes = 0x0101;  // private and local: only "local" is kept
  net.destZone = 2;
  net.destNet = 240;
  net.destNode = 1;
  net.destPoint = 5;
  net.replyTo = 77;
  BlueWaveReplyPacketBuilder b(r);
  FileSet files = b.files();
  // The first reply brings its own file name; the second has none, so it is named after its
  // position, 002.
  EXPECT_EQ(files.names(), (std::vector<std::string>{"MYBBS.upl", "MYBBS.upi", "MYBBS.net",
                                                     "MYBBS.001", "REPLY002.TXT"}));
  EXPECT_EQ(files.get("MYBBS.001"), "one\r\ntwo\r\n");

  std::string upl = files.get("MYBBS.upl");
  ASSERT_EQ(upl.size(), 256u + 2 * 320);
  // '0' is 48 and becomes 38, '&'; '.' is 46 and becomes 36, '$'. The explicit length 5 keeps the
  // closing NUL in the comparison.
  EXPECT_EQ(upl.substr(10, 5), std::string("&$&.\0", 5));  // "0.08", 10 below each code
  EXPECT_EQ(cstr(upl, 32, 80), "Orvandel Offline Mail Reader");
  EXPECT_EQ(le(upl, 112, 2), 256u);
  EXPECT_EQ(le(upl, 114, 2), 320u);
  EXPECT_EQ(cstr(upl, 204, 16), "Orvandel");
  std::string u1 = upl.substr(256, 320), u2 = upl.substr(576, 320);
  EXPECT_EQ(le(u1, 152, 2), 0x0002u);
  EXPECT_EQ(le(u1, 154, 2), 0u);
  EXPECT_EQ(cstr(u1, 164, 13), "MYBBS.001");
  // Zone, net, node and point take two bytes each from 144 to 151, so the point is at 150.
  EXPECT_EQ(le(u2, 144, 2), 2u);
  EXPECT_EQ(le(u2, 150, 2), 5u);
  EXPECT_EQ(le(u2, 152, 2), 0x0032u);  // private, netmail, answers a letter
  EXPECT_EQ(le(u2, 154, 2), 0x0100u);
  EXPECT_EQ(le(u2, 160, 4), 77u);

  std::string upi = files.get("MYBBS.upi");
  // One record of 184 bytes after the 55 of the header, though there are two replies: the netmail
  // one is left out here.
  ASSERT_EQ(upi.size(), 55u + 184);
  EXPECT_EQ(upi.substr(9, 4), "&$&.");
  EXPECT_EQ(static_cast<unsigned char>(upi[55 + 182]), 0x40);

  std::string netRec = files.get("MYBBS.net");
  ASSERT_EQ(netRec.size(), 232u);
  EXPECT_EQ(cstr(netRec, 144, 20), BlueWaveReplyPacketBuilder::netDate(net.time));
  // Unlike in .upl, the destination is scattered: node at 166, net at 174, zone at 224 and point
  // at 226.
  EXPECT_EQ(le(netRec, 166, 2), 1u);
  EXPECT_EQ(le(netRec, 168, 2), 5u);
  EXPECT_EQ(le(netRec, 172, 2), 234u);
  EXPECT_EQ(le(netRec, 174, 2), 240u);
  EXPECT_EQ(le(netRec, 184, 2), 77u);
  // Both attribute bits survive here, while .upl kept only 0x0100.
  EXPECT_EQ(le(netRec, 186, 2), 0x0101u);
  EXPECT_EQ(le(netRec, 224, 2), 2u);
  EXPECT_EQ(le(netRec, 226, 2), 5u);
}

TEST(BlueWaveReplyPacketBuilder, NoNetFileWithoutNetmailAndInternetAddresses) {
  BlueWaveReplyPacket r;
  r.reply("GENERAL", "ALL", "Hello", "x\n");
  EXPECT_FALSE(BlueWaveReplyPacketBuilder(r).files().has("MYBBS.net"));

  BlueWaveReplyPacket::Reply& mail = r.reply("INTERNET", "Alice", "Hi", "y\n");
  mail.netmail = true;
  mail.internet = true;
  mail.internetAddress = "alice@example.org";
  std::string u = BlueWaveReplyPacketBuilder(r).uplFile().substr(256 + 320, 320);
  EXPECT_EQ(u[219], 1);
  EXPECT_EQ(cstr(u, 220, 100), "alice@example.org");
  // These eight bytes are the zone, net, node and point, which stay zero when the address is an
  // Internet one.
  EXPECT_EQ(u.substr(144, 8), std::string(8, '\0'));
}
