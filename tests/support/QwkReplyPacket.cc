// Orvandel - tests/support/QwkReplyPacket.cc

#include "tests/support/QwkReplyPacket.h"

#include "tests/support/ByteRecord.h"

#include <cstdio>

namespace orvtest {

namespace {

// Lays out the one message file of a QWK reply packet as bytes. msgFile writes block 0 with the
// identifier and appends replyBlocks for the replies in list order; files stores the result under
// msgName. All is counted in blocks of 128 bytes, so a header starts on a block boundary.
const size_t kBlock = 128;

std::string formatted(const char* format, long value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

}  // namespace

QwkReplyPacket::Reply& QwkReplyPacket::reply(int conference, const std::string& to,
                                             const std::string& subject, const std::string& text) {
  replies.emplace_back();
  QwkReplyPacket::Reply& r = replies.back();
  r.conference = conference;
  r.to = to;
  r.subject = subject;
  r.text = text;
  return r;
}

std::string QwkReplyPacketBuilder::replyPacketName(const std::string& bbsId) {
  return bbsId.substr(0, 8) + ".rep";
}

std::string QwkReplyPacketBuilder::msgName() const {
  return packet_.bbsId.substr(0, 8) + (packet_.upperCaseName ? ".MSG" : ".msg");
}

std::string QwkReplyPacketBuilder::replyBlocks(const QwkReplyPacket::Reply& r) {
  std::string text = withLineEnds(r.text, "\xE3");
  // Rounds up: 128 bytes take 1 block, 129 take 2, and an empty text takes 0, which leaves blocks
  // at 1 for the header alone.
  size_t textBlocks = (text.size() + kBlock - 1) / kBlock;
  long blocks = 1 + static_cast<long>(textBlocks);
  ByteRecord h(kBlock, ' ');
  // A status other than 0 wins over isPrivate. Numbers are left-aligned after a blank, so
  // conference 12 fills its 7 bytes as " 12    ".
  h.u8(0, r.status ? r.status : (r.isPrivate ? '*' : ' '))
      .padded(1, 7, formatted(" %-6ld", r.conference))
      .padded(8, 8, r.date)
      .padded(16, 5, r.time)
      .padded(21, 25, r.to)
      .padded(46, 25, r.from)
      .padded(71, 25, r.subject)
      .padded(108, 8, r.replyTo ? formatted(" %-7ld", r.replyTo) : "")
      .padded(116, 6, r.blockField ? *r.blockField : formatted("%-6ld", blocks))
      .u8(122, 0xE1)
      .le16(123, static_cast<unsigned>(r.conference));
  std::string body = text;
  // An empty text has no last byte to look at and gets no block.
  if (!body.empty()) {
    body.push_back(body.back() == '\xE3' ? ' ' : '\xE3');
    body.resize(textBlocks * kBlock, ' ');  // drops that byte when the text fills its blocks
  }
  return h.bytes() + body;
}

std::string QwkReplyPacketBuilder::msgFile() const {
  std::string out = ByteRecord(kBlock, ' ').padded(0, kBlock, packet_.bbsId).bytes();
  for (const QwkReplyPacket::Reply& r : packet_.replies) out += replyBlocks(r);
  return out;
}

FileSet QwkReplyPacketBuilder::files() const {
  FileSet set;
  set.put(msgName(), msgFile());
  return set;
}

}  // namespace orvtest
