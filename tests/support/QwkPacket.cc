// Orvandel - tests/support/QwkPacket.cc

#include "tests/support/QwkPacket.h"

#include "tests/support/ByteRecord.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <strings.h>

namespace orvtest {

namespace {

// Lays out a QwkPacket as the files of a QWK packet, in blocks of 128 bytes. The constructor works
// out at which block each letter's header will lie, and the index files point to these positions.
// This holds only while blockCount and letterBlocks agree on a letter's size, so both measure the
// result of storedText and round up in the same way. files() puts the set together and decides
// which optional files are in it.
const size_t kBlock = 128;

std::string leftAligned(long value, int width) {
  char buf[32];
  // Pads on the right but never cuts: 42 at width 7 becomes "42" and five spaces, while a longer
  // number keeps all its digits.
  std::snprintf(buf, sizeof buf, "%-*ld", width, value);
  return buf;
}

}  // namespace

QwkPacket& QwkPacket::conference(int number, const std::string& name) {
  conferences.push_back(QwkPacket::Conference{number, name});
  return *this;
}

QwkPacket::Letter& QwkPacket::letter(int conference, const std::string& from, const std::string& to,
                                     const std::string& subject, const std::string& text) {
  letters.emplace_back();
  QwkPacket::Letter& l = letters.back();
  l.conference = conference;
  l.from = from;
  l.to = to;
  l.subject = subject;
  l.text = text;
  return l;
}

QwkPacketBuilder::QwkPacketBuilder(const QwkPacket& packet) : packet_(packet) {
  long block = 2;  // block 1 is the packet header block
  headerBlocks_.reserve(packet.letters.size());
  for (const QwkPacket::Letter& l : packet.letters) {
    headerBlocks_.push_back(block);
    // A letter with 200 stored bytes takes 3 blocks, so if it is the first, at block 2, the next
    // header is at block 5.
    block += blockCount(l);
  }
}

std::string QwkPacketBuilder::upper(const std::string& name) const {
  if (!packet_.upperCaseNames) return name;
  std::string out = name;
  // toupper is undefined for negative values, which a plain char above 0x7F can have.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string QwkPacketBuilder::controlName() const { return upper("control.dat"); }
std::string QwkPacketBuilder::messagesName() const { return upper("messages.dat"); }
std::string QwkPacketBuilder::personalName() const { return upper("personal.ndx"); }

std::string QwkPacketBuilder::indexName(int conference) const {
  char buf[32];
  // Conference 7 gives "007.ndx" or "7.ndx"; numbers of four digits are not cut.
  std::snprintf(buf, sizeof buf, packet_.paddedIndexNames ? "%03d.ndx" : "%d.ndx", conference);
  return upper(buf);
}

long QwkPacketBuilder::messageNumber(size_t letter) const {
  const QwkPacket::Letter& l = packet_.letters.at(letter);
  // A letter without its own number gets its position counted from 1. at() throws for an index
  // past the end.
  return l.number ? *l.number : static_cast<long>(letter) + 1;
}

bool QwkPacketBuilder::isPersonal(size_t letter) const {
  const QwkPacket::Letter& l = packet_.letters.at(letter);
  // An explicit setting wins over the comparison of names, which ignores case.
  if (l.personal) return *l.personal;
  return strcasecmp(l.to.c_str(), packet_.userName.c_str()) == 0;
}

std::string QwkPacketBuilder::controlDat() const {
  const QwkPacket& p = packet_;
  // Readers find these values by line position, so the order is fixed. The last one defaults to
  // the count of conferences less one, whatever their numbers: three conferences give 2.
  std::vector<std::string> lines = {
      p.bbsName,
      p.city,
      p.phone,
      p.sysop,
      p.serial + "," + p.bbsId,
      p.packetDate,
      p.userName,
      p.menuName,
      p.netmailConference,
      std::to_string(p.letterCountLine ? *p.letterCountLine : static_cast<int>(p.letters.size())),
      std::to_string(p.highestConference ? *p.highestConference
                                         : static_cast<int>(p.conferences.size()) - 1)};
  for (const QwkPacket::Conference& c : p.conferences) {
    lines.push_back(std::to_string(c.number));
    lines.push_back(c.name);
  }
  lines.insert(lines.end(), p.trailer.begin(), p.trailer.end());
  std::string out;
  for (const std::string& line : lines) out += line + p.lineEnd;
  return out;
}

std::string QwkPacketBuilder::storedText(const QwkPacket::Letter& letter) {
  if (letter.rawText) return letter.text;
  // QWK ends a text line with the single byte E3. Raw text skips this step and must already hold
  // the bytes wanted.
  return withLineEnds(letter.text, "\xE3");
}

long QwkPacketBuilder::blockCount(const QwkPacket::Letter& letter) {
  size_t length = storedText(letter).size();
  // One block for the header plus the text rounded up: 0 bytes give 1 block, 128 give 2, 129 give
  // 3.
  return 1 + static_cast<long>((length + kBlock - 1) / kBlock);
}

std::string QwkPacketBuilder::letterBlocks(const QwkPacket::Letter& l, long number,
                                           long logicalNumber) {
  std::string text = storedText(l);
  long blocks = 1 + static_cast<long>((text.size() + kBlock - 1) / kBlock);
  // Starts as all spaces, so byte 127, which no field covers, stays a space. Each field begins
  // where the one before it ends.
  ByteRecord h(kBlock, ' ');
  // A replyTo of zero leaves its field blank. blockField replaces only the count written in the
  // header; the letter still takes up its real number of blocks.
  h.u8(0, static_cast<unsigned char>(l.status))
      .padded(1, 7, leftAligned(number, 7))
      .padded(8, 8, l.date)
      .padded(16, 5, l.time)
      .padded(21, 25, l.to)
      .padded(46, 25, l.from)
      .padded(71, 25, l.subject)
      .padded(96, 12, l.password)
      .padded(108, 8, l.replyTo ? leftAligned(l.replyTo, 8) : "")
      .padded(116, 6, l.blockField ? *l.blockField : leftAligned(blocks, 6))
      .u8(122, l.activeFlag)
      .le16(123, static_cast<unsigned>(l.conference))
      .le16(125, static_cast<unsigned>(logicalNumber));
  std::string out = h.bytes();
  out += text;
  // Fills the last text block: 200 bytes in 3 blocks need 384 - 128 - 200 = 56 spaces. Without
  // them the next header would not start on a block boundary.
  out.append(static_cast<size_t>(blocks) * kBlock - kBlock - text.size(), ' ');
  return out;
}

std::string QwkPacketBuilder::messagesDat() const {
  std::string out;
  // Starts at 1 for the packet header block; the sum is used only to reserve memory.
  size_t total = 1;
  for (const QwkPacket::Letter& l : packet_.letters) total += static_cast<size_t>(blockCount(l));
  out.reserve(total * kBlock);
  out += ByteRecord(kBlock, ' ').padded(0, kBlock, packet_.firstBlock).bytes();
  for (size_t i = 0; i < packet_.letters.size(); ++i)
    out += letterBlocks(packet_.letters[i], messageNumber(i), static_cast<long>(i) + 1);
  return out;
}

std::string QwkPacketBuilder::indexFile(int conference) const {
  std::string out;
  for (size_t i = 0; i < packet_.letters.size(); ++i) {
    const QwkPacket::Letter& l = packet_.letters[i];
    // A letter with inIndex off is still written to messages.dat and keeps its blocks there.
    if (l.conference != conference || !l.inIndex) continue;
    out += mbfBytes(static_cast<uint32_t>(headerBlocks_[i]));
    // Only the low byte of the conference fits here, so 300 is stored as 44.
    out.push_back(static_cast<char>(conference & 0xFF));
  }
  return out;
}

std::string QwkPacketBuilder::personalIndex() const {
  std::string out;
  for (size_t i = 0; i < packet_.letters.size(); ++i) {
    // Takes letters of all conferences and does not look at inIndex.
    if (!isPersonal(i)) continue;
    out += mbfBytes(static_cast<uint32_t>(headerBlocks_[i]));
    out.push_back(static_cast<char>(packet_.letters[i].conference & 0xFF));
  }
  return out;
}

FileSet QwkPacketBuilder::files() const {
  FileSet set;
  set.put(controlName(), controlDat());
  set.put(messagesName(), messagesDat());
  if (packet_.indexFiles) {
    // One index per conference of control.dat, then one for each conference
    // that only letters name, in the order they first appear.
    std::vector<int> numbers;
    // The set only filters out repeats; the vector keeps the order.
    std::set<int> seen;
    for (const QwkPacket::Conference& c : packet_.conferences)
      if (seen.insert(c.number).second) numbers.push_back(c.number);
    for (const QwkPacket::Letter& l : packet_.letters)
      if (seen.insert(l.conference).second) numbers.push_back(l.conference);
    for (int number : numbers) {
      std::string index = indexFile(number);
      // A conference without indexed letters gets a file only if emptyIndexes asks for it.
      if (!index.empty() || packet_.emptyIndexes) set.put(indexName(number), index);
    }
  }
  if (packet_.personalIndex) {
    std::string index = personalIndex();
    if (!index.empty()) set.put(personalName(), index);
  }
  std::string headers = headersDat();
  // The headersDat flag forces the file even when it is empty, unlike the personal index, which is
  // left out then.
  if (!headers.empty() || packet_.headersDat) set.put(headersName(), headers);
  return set;
}

std::string QwkPacketBuilder::headersDat() const {
  std::string out;
  for (size_t i = 0; i < packet_.letters.size(); ++i) {
    const QwkPacket::Letter& l = packet_.letters[i];
    // Letters without header lines get no section, so the result is empty if none has any.
    if (l.headerLines.empty()) continue;
    char head[32];
    // The section name is the header's byte offset in messages.dat, in hex. Blocks count from 1,
    // so block 2 gives 128, written "[80]", and block 5 gives "[200]".
    std::snprintf(head, sizeof head, "[%lx]\r\n", (headerBlock(i) - 1) * 128);
    out += head;
    for (const std::string& line : l.headerLines) out += line + "\r\n";
    out += "\r\n";
  }
  return out;
}

std::string QwkPacketBuilder::headersName() const { return upper("headers.dat"); }

}  // namespace orvtest
