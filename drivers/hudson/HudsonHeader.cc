// Orvandel - drivers/hudson/HudsonHeader.cc

#include "drivers/hudson/HudsonHeader.h"

#include "core/FileUtil.h"
#include "core/MailFlags.h"

namespace orv {

namespace {

// Field offsets within a msghdr.bbs record.
constexpr size_t kNumber = 0, kReplyTo = 2, kFirstBlock = 8, kBlockCount = 10;
constexpr size_t kOrigNet = 16, kOrigNode = 18, kOrigZone = 21;
constexpr size_t kMsgAttr = 24, kNetAttr = 25, kBoard = 26;
constexpr size_t kTime = 27, kDate = 33, kTo = 42, kFrom = 78, kSubject = 114;

// A counted string: a length byte, then capacity characters of which the
// first length are used. A length beyond the capacity counts as the capacity.
std::string counted(const unsigned char* field, size_t capacity) {
  size_t n = field[0] < capacity ? field[0] : capacity;
  return std::string(reinterpret_cast<const char*>(field + 1), n);
}

// Up to n characters, ending early at a NUL.
std::string upToNul(const unsigned char* p, size_t n) {
  size_t len = 0;
  while (len < n && p[len] != 0) ++len;
  return std::string(reinterpret_cast<const char*>(p), len);
}

struct BitMap {
  bool net;
  unsigned bit;
  unsigned attr;
};

const BitMap kAttributeMap[] = {
    {false, 0x08, ATTR_PRIVATE}, {false, 0x10, ATTR_RECEIVED}, {false, 0x20, ATTR_TRANSIT},
    {false, 0x40, ATTR_LOCAL},   {true, 0x01, ATTR_KILLSENT},  {true, 0x02, ATTR_SENT},
    {true, 0x04, ATTR_FILE},     {true, 0x08, ATTR_CRASH},
};

}  // namespace

unsigned HudsonHeader::attributes() const {
  unsigned out = 0;
  for (const BitMap& m : kAttributeMap)
    if (((m.net ? netAttr : msgAttr) & m.bit) != 0) out |= m.attr;
  return out;
}

HudsonHeader HudsonHeader::parse(const unsigned char* rec) {
  HudsonHeader h;
  h.number = readLE16(rec + kNumber);
  h.replyTo = readLE16(rec + kReplyTo);
  h.firstBlock = readLE16(rec + kFirstBlock);
  h.blockCount = readLE16(rec + kBlockCount);
  h.origNet = readLE16(rec + kOrigNet);
  h.origNode = readLE16(rec + kOrigNode);
  h.origZone = rec[kOrigZone];
  h.msgAttr = rec[kMsgAttr];
  h.netAttr = rec[kNetAttr];
  h.board = rec[kBoard];

  // Some writers store a four-digit-like year "1YY" for years from 2000 on,
  // so the date has 9 characters and its last one overwrites the length byte
  // of the to-name. The "1" goes, and the to-name is taken up to a NUL.
  std::string date;
  bool longDate = rec[kDate] == 9;
  if (longDate) {
    date = std::string(reinterpret_cast<const char*>(rec + kDate + 1), 9);
    date.erase(6, 1);
    h.to = upToNul(rec + kTo + 1, 35);
  } else {
    date = counted(rec + kDate, 8);
    h.to = counted(rec + kTo, 35);
  }
  h.date = date + "  " + counted(rec + kTime, 5);
  h.from = counted(rec + kFrom, 35);
  h.subject = counted(rec + kSubject, 72);
  return h;
}

}  // namespace orv
