// The records of a Blue Wave reply packet, byte for byte.

#include "drivers/bluewave/BlueWaveUpload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace orv;

namespace {

// An expected record, built field by field at the documented offsets.
struct Expected {
  // The record starts as zeros, so a comparison of the whole record also requires zeros wherever a
  // test names no field.
  explicit Expected(size_t n) : b(n, 0) {}
  // Copies the characters without a terminator and does not check the size, so the text has to fit
  // behind the offset. Returning the record lets the calls be chained.
  Expected& text(size_t at, const std::string& s) {
    std::memcpy(&b[at], s.data(), s.size());
    return *this;
  }
  Expected& u16(size_t at, unsigned v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
    return *this;
  }
  Expected& u32(size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
    return *this;
  }
  Expected& byte(size_t at, unsigned char v) {
    b[at] = v;
    return *this;
  }
  std::vector<unsigned char> b;
};

std::vector<unsigned char> bytesOf(const unsigned char* p, size_t n) {
  return std::vector<unsigned char>(p, p + n);
}

// A private netmail reply to letter 70000 (more than 16 bits).
BwUploadRecord netmailReply() {
  BwUploadRecord r;
  r.setFrom("Joe User");
  r.setTo("Ann Other");
  r.setSubject("Meeting");
  // The order is zone, net, node, point, as in 2:240/35.7.
  r.setDestination(2, 240, 35, 7);
  r.setReplyFlags(BW_REPLY_NETMAIL | BW_REPLY_PRIVATE | BW_REPLY_ANSWER);
  r.setNetAttributes(0x0802);  // Crash, F/Req
  r.setTime(0x5F000001);
  r.setReplyTo(70000);
  r.setFileName("1.001");
  r.setAreaTag("NETMAIL");
  return r;
}

}  // namespace

TEST(BwUploadHeaders, UplAndUpiHeadersAreByteExact) {
  // For instance '0' is 48 and becomes '&', 38, while '8' is 56 and becomes '.', 46.
  EXPECT_EQ(bwEncodedVersion(), "&$&.");  // "0.08", 10 below each character

  unsigned char upl[BW_UPL_HEADER_SIZE];
  bwEncodeUplHeader(upl, "Joe User", "Zorro");
  Expected want(BW_UPL_HEADER_SIZE);
  want.text(10, "&$&.").byte(30, 0).byte(31, 8).text(32, "Orvandel Offline Mail Reader");
  // The header states its own size and that of one record, 256 and 320.
  want.u16(112, 256).u16(114, 320).text(116, "Joe User").text(160, "Zorro").text(204, "Orvandel");
  EXPECT_EQ(bytesOf(upl, sizeof upl), want.b);

  unsigned char upi[BW_UPI_HEADER_SIZE];
  // Filling the buffer with another value first shows whether the encoder writes every byte, also
  // the unused ones, and does not rely on a cleared buffer.
  std::memset(upi, 0xAA, sizeof upi);
  bwEncodeUpiHeader(upi);
  EXPECT_EQ(bytesOf(upi, sizeof upi), Expected(BW_UPI_HEADER_SIZE).text(9, "&$&.").b);
}

// Every text field keeps its last byte as zero: a 36-byte name holds 35 characters, the 72-byte
// subject 71, the 13-byte file name 12 and the 21-byte tag 20.
TEST(BwUploadRecord, FieldsSitAtTheirOffsetsAndTextsAreCut) {
  BwUploadRecord r = netmailReply();
  r.setNetworkType(1);
  r.setInternetAddress(std::string(120, 'x'));
  Expected want(BW_UPL_RECORD_SIZE);
  want.text(0, "Joe User").text(36, "Ann Other").text(72, "Meeting");
  // 0x0032 is the three reply flags of netmailReply() together.
  want.u16(144, 2).u16(146, 240).u16(148, 35).u16(150, 7).u16(152, 0x0032).u16(154, 0x0802);
  want.u32(156, 0x5F000001).u32(160, 70000).text(164, "1.001").text(177, "NETMAIL");
  // The address field runs from 220 to the end of the record at 320, which leaves 99 of the 120
  // characters and a zero.
  want.byte(219, 1).text(220, std::string(99, 'x'));
  EXPECT_EQ(bytesOf(r.bytes().data(), BW_UPL_RECORD_SIZE), want.b);

  r.setFrom(std::string(50, 'f'));
  r.setTo(std::string(50, 't'));
  r.setSubject(std::string(90, 's'));
  r.setFileName("LONGFILENAME.TXT");
  r.setAreaTag(std::string(30, 'a'));
  EXPECT_EQ(r.from(), std::string(35, 'f'));
  EXPECT_EQ(r.to(), std::string(35, 't'));
  EXPECT_EQ(r.subject(), std::string(71, 's'));
  EXPECT_EQ(r.fileName(), "LONGFILENAME");
  EXPECT_EQ(r.areaTag(), std::string(20, 'a'));
  // The last byte of the recipient field, at 71, stays zero even when the text was cut; the
  // subject starts right behind it.
  EXPECT_EQ(r.bytes()[36 + 35], 0);
}

// Input of 100 bytes fills the start of the record and the rest is zero; of 400 bytes, the first
// 320 are taken.
TEST(BwUploadRecord, ShortRecordsAreZeroFilled) {
  std::vector<unsigned char> raw(100, 'q');
  BwUploadRecord r(raw.data(), raw.size());
  EXPECT_EQ(r.bytes()[99], 'q');
  EXPECT_EQ(r.bytes()[100], 0);
  EXPECT_EQ(r.bytes()[319], 0);
  std::vector<unsigned char> longer(400, 'z');
  BwUploadRecord l(longer.data(), longer.size());
  EXPECT_EQ(l.bytes()[319], 'z');
}

TEST(BwUploadRecord, NetRecordCarriesThePrivateBitTheUploadAttributesDoNot) {
  BwUploadRecord r = netmailReply();
  EXPECT_EQ(r.netAttributes() & 0x0001, 0u);
  unsigned char net[BW_NET_RECORD_SIZE];
  std::memset(net, 0xAA, sizeof net);
  // The last two arguments are the net and node of the sender, found at 172 and 168, beside the
  // destination's 174 and 166.
  r.encodeNet(net, "12 Mar 24  10:11:12", 241, 36);
  Expected want(BW_NET_RECORD_SIZE);
  want.text(0, "Joe User").text(36, "Ann Other").text(72, "Meeting");
  want.text(144, "12 Mar 24  10:11:12").u16(166, 35).u16(168, 36).u16(172, 241).u16(174, 240);
  // The reply-to field has 16 bits here, so 70000 is stored as 4464. The private flag adds bit
  // 0x0001 to the attributes, turning 0x0802 into 0x0803.
  want.u16(184, 70000 & 0xFFFF).u16(186, 0x0803).text(190, "1.001").text(203, "NETMAIL");
  want.u16(224, 2).u16(226, 7).u32(228, 0x5F000001);
  EXPECT_EQ(bytesOf(net, sizeof net), want.b);

  BwUploadRecord back = BwUploadRecord::fromNet(net);
  // Private is taken back from that bit and cleared from the attributes; the answer flag is worked
  // out from a reply-to number other than 0, as the record has no flag for it.
  EXPECT_EQ(back.replyFlags(), BW_REPLY_NETMAIL | BW_REPLY_PRIVATE | BW_REPLY_ANSWER);
  EXPECT_EQ(back.netAttributes(), 0x0802u);
  EXPECT_EQ(back.destZone(), 2u);
  EXPECT_EQ(back.destNet(), 240u);
  EXPECT_EQ(back.destNode(), 35u);
  EXPECT_EQ(back.destPoint(), 7u);
  EXPECT_EQ(back.replyTo(), 70000u & 0xFFFF);
  EXPECT_EQ(back.time(), 0x5F000001u);
  EXPECT_EQ(back.fileName(), "1.001");
  EXPECT_EQ(back.areaTag(), "NETMAIL");
  EXPECT_EQ(back.subject(), "Meeting");
}

TEST(BwUploadRecord, NetRecordWithoutPrivateOrAnswer) {
  BwUploadRecord r = netmailReply();
  r.setReplyFlags(BW_REPLY_NETMAIL);
  r.setReplyTo(0);
  unsigned char net[BW_NET_RECORD_SIZE];
  r.encodeNet(net, "", 0, 0);
  EXPECT_EQ(net[186], 0x02);
  EXPECT_EQ(net[187], 0x08);
  // Bits outside the netmail set are dropped when a .net record is read.
  net[186] = 0xFF;
  net[187] = 0xFF;
  BwUploadRecord back = BwUploadRecord::fromNet(net);
  EXPECT_EQ(back.replyFlags(), BW_REPLY_NETMAIL | BW_REPLY_PRIVATE);
  // With all bits set in the record, 0x9F92 is what remains. Bit 0 is missing because it became
  // the private flag, and there is no answer flag because the reply-to number is 0.
  EXPECT_EQ(back.netAttributes(), 0x9F92u);
}

// This record has room for neither the reply-to number nor the answer flag, so the last two rows
// give the same flag byte, 0x40, and only private comes back.
TEST(BwUploadRecord, UpiRecordRoundTrip) {
  struct {
    unsigned flags;
    unsigned char upiFlag;
  } cases[] = {{0, 0}, {BW_REPLY_PRIVATE, 0x40}, {BW_REPLY_PRIVATE | BW_REPLY_ANSWER, 0x40}};
  for (const auto& c : cases) {
    BwUploadRecord r;
    r.setFrom("Joe User");
    r.setTo("All");
    r.setSubject("Hello");
    r.setTime(1234567);
    r.setReplyFlags(c.flags);
    r.setReplyTo(c.flags & BW_REPLY_ANSWER ? 5 : 0);
    r.setFileName("GEN.001");
    r.setAreaTag("GENERAL");
    unsigned char upi[BW_UPI_RECORD_SIZE];
    std::memset(upi, 0xAA, sizeof upi);
    r.encodeUpi(upi);
    Expected want(BW_UPI_RECORD_SIZE);
    want.text(0, "Joe User").text(36, "All").text(72, "Hello").u32(144, 1234567);
    want.text(148, "GEN.001").text(161, "GENERAL").byte(182, c.upiFlag);
    EXPECT_EQ(bytesOf(upi, sizeof upi), want.b) << c.flags;

    BwUploadRecord back = BwUploadRecord::fromUpi(upi);
    EXPECT_EQ(back.replyFlags(), c.flags & BW_REPLY_PRIVATE);
    EXPECT_EQ(back.time(), 1234567u);
    EXPECT_EQ(back.fileName(), "GEN.001");
    EXPECT_EQ(back.areaTag(), "GENERAL");
    EXPECT_EQ(back.from(), "Joe User");
    EXPECT_FALSE(back.isNetmail());
  }
}
