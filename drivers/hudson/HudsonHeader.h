// Orvandel - drivers/hudson/HudsonHeader.h
// One 187-byte record of msghdr.bbs, decoded, and the other fixed record
// sizes of a Hudson message base.

#pragma once

#include <cstddef>
#include <string>

namespace orv {

constexpr size_t HUDSON_INFO_SIZE = 406;   // msginfo.bbs
constexpr size_t HUDSON_IDX_SIZE = 3;      // one msgidx.bbs record
constexpr size_t HUDSON_HDR_SIZE = 187;    // one msghdr.bbs record
constexpr size_t HUDSON_BLOCK_SIZE = 256;  // one msgtxt.bbs block
constexpr size_t HUDSON_BLOCK_TEXT = 255;  // characters a block can hold
constexpr int HUDSON_BOARDS = 200;

// Message attribute bits of the base that the reader looks at.
constexpr unsigned HUDSON_MSG_DELETED = 0x01;
constexpr unsigned HUDSON_MSG_NETMAIL = 0x04;

struct HudsonHeader {
  unsigned number = 0;      // message number
  unsigned replyTo = 0;     // message this one answers, 0 for none
  unsigned firstBlock = 0;  // first block in msgtxt.bbs
  unsigned blockCount = 0;  // consecutive blocks of the text
  unsigned origNet = 0;
  unsigned origNode = 0;
  unsigned origZone = 0;  // 0: the letter carries no address
  unsigned msgAttr = 0;   // message attribute byte
  unsigned netAttr = 0;   // net attribute byte
  int board = 0;          // 1-200 in a sound base
  std::string from;
  std::string to;
  std::string subject;  // as stored, reply prefix included
  std::string date;     // date, two spaces, time

  bool isDeleted() const { return (msgAttr & HUDSON_MSG_DELETED) != 0; }
  bool isNetmail() const { return (msgAttr & HUDSON_MSG_NETMAIL) != 0; }
  // The letter attributes (ATTR_... bits) of the two attribute bytes.
  unsigned attributes() const;
  // Byte offset of the text in msgtxt.bbs and the most characters it can hold.
  long textOffset() const { return static_cast<long>(firstBlock) * HUDSON_BLOCK_SIZE; }
  long textLimit() const { return static_cast<long>(blockCount) * HUDSON_BLOCK_TEXT; }

  // Decodes one record; rec must hold HUDSON_HDR_SIZE bytes.
  static HudsonHeader parse(const unsigned char* rec);
};

}  // namespace orv
