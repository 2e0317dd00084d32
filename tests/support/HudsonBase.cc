// Orvandel - tests/support/HudsonBase.cc

#include "tests/support/HudsonBase.h"

#include "tests/support/ByteRecord.h"

#include <algorithm>
#include <cctype>

namespace orvtest {

// Turns a description of boards and messages into the bytes of a Hudson base. HudsonBase collects
// the records; HudsonBaseBuilder works out each message's first text block once, in its
// constructor, and files() then calls one method per file. Headers, index and text blocks all
// follow the order of messages, so place i means the same message in each of them. The text length
// must be taken after line ends are replaced wherever it is used, or headers and blocks would
// disagree.
HudsonBase& HudsonBase::board(int number, const std::string& name) {
  boards.push_back(HudsonBase::Board{number, name, 0});
  return *this;
}

HudsonBase::Message& HudsonBase::message(int board, const std::string& from, const std::string& to,
                                         const std::string& subject, const std::string& text) {
  messages.emplace_back();
  HudsonBase::Message& m = messages.back();
  m.board = board;
  m.from = from;
  m.to = to;
  m.subject = subject;
  m.text = text;
  return m;
}

HudsonBaseBuilder::HudsonBaseBuilder(const HudsonBase& base) : base_(base) {
  unsigned block = 0;
  firstBlocks_.reserve(base.messages.size());
  for (const HudsonBase::Message& m : base.messages) {
    firstBlocks_.push_back(block);
    size_t length = withLineEnds(m.text, base.lineEnd).size();
    // Rounds up to whole blocks of 255 text bytes: 0 bytes take none, 255 take one, 256 take two.
    // Texts of 300, 0 and 10 bytes therefore start at blocks 0, 2 and 2.
    block += static_cast<unsigned>((length + 254) / 255);
  }
}

std::string HudsonBaseBuilder::fileName(const std::string& name) const {
  std::string out = name;
  if (base_.upperCaseNames)
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

unsigned HudsonBaseBuilder::messageNumber(size_t i) const {
  const HudsonBase::Message& m = base_.messages.at(i);
  // Deleted messages keep their place in the count: the third message is number 3 even when the
  // first is deleted.
  return m.number ? *m.number : static_cast<unsigned>(i + 1);
}

std::string HudsonBaseBuilder::msgInfo() const {
  int active[201] = {0};
  unsigned low = 0, high = 0, total = 0;
  for (size_t i = 0; i < base_.messages.size(); ++i) {
    const HudsonBase::Message& m = base_.messages[i];
    if (m.deleted) continue;
    unsigned number = messageNumber(i);
    // The first live message sets low whatever its number; without the total test low would stay
    // 0. Numbers 7 and 3 give low 3 and high 7.
    if (total == 0 || number < low) low = number;
    high = std::max(high, number);
    ++total;
    if (m.board >= 1 && m.board <= 200) ++active[m.board];
  }
  // Applied after counting so that these values win. They change the board's own word only; total
  // stays the number of live messages.
  for (const auto& entry : base_.activeCounts)
    if (entry.first >= 1 && entry.first <= 200) active[entry.first] = entry.second;
  // Three words and then 200 board words: 6 + 400 = 406 bytes, with board 1 at offset 6 and board
  // 200 at 404.
  ByteRecord r(406);
  r.le16(0, low).le16(2, high).le16(4, total);
  for (int b = 1; b <= 200; ++b) r.le16(6 + 2 * (b - 1), static_cast<unsigned>(active[b]));
  return r.bytes();
}

std::string HudsonBaseBuilder::msgIdx() const {
  std::string out;
  for (size_t i = 0; i < base_.messages.size(); ++i) {
    const HudsonBase::Message& m = base_.messages[i];
    // Each record is three bytes: message 258 on board 5 gives 02 01 05. A deleted message still
    // gets a record, which keeps later ones in step with their headers.
    appendLE16(out, m.deleted ? 0xFFFF : messageNumber(i));
    out.push_back(static_cast<char>(m.board & 0xFF));
  }
  return out;
}

std::string HudsonBaseBuilder::headerRecord(size_t i) const {
  const HudsonBase::Message& m = base_.messages.at(i);
  size_t length = withLineEnds(m.text, base_.lineEnd).size();
  ByteRecord r(187);
  r.le16(0, messageNumber(i))
      .le16(2, m.replyTo)
      .le16(4, m.firstReply)
      .le16(6, m.timesRead)
      .le16(8, firstBlocks_.at(i))
      .le16(10, static_cast<unsigned>((length + 254) / 255))
      .le16(12, m.destNet)
      .le16(14, m.destNode)
      .le16(16, m.origNet)
      .le16(18, m.origNode)
      .u8(20, m.destZone)
      .u8(21, m.origZone)
      .le16(22, m.cost)
      .u8(24, m.msgAttributes | (m.deleted ? 0x01 : 0))
      .u8(25, m.netAttributes)
      .u8(26, static_cast<unsigned>(m.board));
  // Written from the last field back to the first, so that a text longer
  // than its field overruns the next field the way damaged bases do.
  r.counted(114, 72, m.subject).counted(78, 35, m.from).counted(42, 35, m.to);
  // The date "01-15-2024" has 10 characters for a room of 8, so its last two, "24", land on
  // offsets 42 and 43: the length byte and first letter of the to-name written just before.
  r.counted(33, 8, m.date).counted(27, 5, m.time);
  return r.bytes();
}

std::string HudsonBaseBuilder::msgHdr() const {
  std::string out;
  out.reserve(base_.messages.size() * 187);
  for (size_t i = 0; i < base_.messages.size(); ++i) out += headerRecord(i);
  return out;
}

std::string HudsonBaseBuilder::textBlocks(const HudsonBase::Message& m) const {
  std::string text = withLineEnds(m.text, base_.lineEnd);
  std::string out;
  // A text of 300 bytes gives a block with length byte 255, then one with length byte 45 and 210
  // zero bytes after its text.
  for (size_t pos = 0; pos < text.size(); pos += 255) {
    ByteRecord block(256);
    block.counted(0, 255, text.substr(pos, 255));
    out += block.bytes();
  }
  return out;
}

std::string HudsonBaseBuilder::msgTxt() const {
  std::string out;
  for (const HudsonBase::Message& m : base_.messages) out += textBlocks(m);
  return out;
}

std::string HudsonBaseBuilder::lastRead() const {
  ByteRecord r(400);
  // Board 1 has its word at offset 0 and board 200 at 398. Boards not listed stay 0, and of two
  // entries with one number the later wins.
  for (const HudsonBase::Board& b : base_.boards)
    if (b.board >= 1 && b.board <= 200) r.le16(2 * (b.board - 1), b.lastRead);
  return r.bytes();
}

std::string HudsonBaseBuilder::areasBbs() const {
  std::string out;
  if (!base_.areasBbsHeader.empty()) out += base_.areasBbsHeader + "\r\n";
  for (const HudsonBase::Board& b : base_.boards) {
    out += std::to_string(b.board);
    if (!b.name.empty()) out += " " + b.name;
    out += "\r\n";
  }
  return out;
}

FileSet HudsonBaseBuilder::files() const {
  FileSet set;
  set.put(fileName("msginfo.bbs"), msgInfo());
  set.put(fileName("msgidx.bbs"), msgIdx());
  set.put(fileName("msghdr.bbs"), msgHdr());
  set.put(fileName("msgtxt.bbs"), msgTxt());
  if (base_.writeLastRead) set.put(fileName("lastread.bbs"), lastRead());
  // This name is used as it stands; upperCaseNames does not touch it.
  if (base_.writeAreasBbs) set.put(base_.areasBbsName, areasBbs());
  return set;
}

}  // namespace orvtest
