// Orvandel - tests/support/JamArea.cc

#include "tests/support/JamArea.h"

#include "tests/support/ByteRecord.h"

namespace orvtest {

// Turns a described mail area into the bytes of its JAM files. JamAreaBuilder makes each header
// with its subfields in one string, and jhr() lines these up after a fixed 1024-byte block while
// summing text sizes to place each text in jdt(). jdx() finds the headers again through
// headerOffset(), so both must build on header() to agree. Names are matched by jamNameCrc, which
// supplies the index and last-read records.
uint32_t jamNameCrc(const std::string& name) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : name) {
    unsigned c = static_cast<unsigned char>(ch);
    // Folds plain ASCII capitals only, whatever the locale; other bytes go into the CRC unchanged.
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  // The register is returned without the final inversion common to CRC-32, so an empty name gives
  // 0xFFFFFFFF.
  return crc;
}

JamArea::Message& JamArea::message(const std::string& from, const std::string& to,
                                   const std::string& subject, const std::string& text) {
  Message m;
  m.from = from;
  m.to = to;
  m.subject = subject;
  m.text = text;
  messages.push_back(m);
  return messages.back();
}

JamAreaBuilder::JamAreaBuilder(const JamArea& area) : area_(area) {}

std::string JamAreaBuilder::subfields(const JamArea::Message& m) const {
  std::string out;
  // A subfield is 8 bytes of id, zero word and length, then the data without a terminator: "Sysop"
  // takes 13 bytes.
  auto add = [&out](unsigned id, const std::string& data) {
    appendLE16(out, id);
    appendLE16(out, 0);
    appendLE32(out, static_cast<uint32_t>(data.size()));
    out += data;
  };
  if (!m.origin.empty()) add(0, m.origin);
  if (!m.destination.empty()) add(1, m.destination);
  // The two names and the subject are written even when empty, as 8 bytes with length 0; the
  // optional fields around them are skipped.
  add(2, m.from);
  add(3, m.to);
  add(6, m.subject);
  if (!m.msgid.empty()) add(4, m.msgid);
  if (!m.replyid.empty()) add(5, m.replyid);
  for (const auto& s : m.subfields) add(s.first, s.second);
  return out;
}

std::string JamAreaBuilder::header(size_t i, uint32_t textOffset) const {
  const JamArea::Message& m = area_.messages[i];
  const std::string fields = subfields(m);
  const std::string text = withLineEnds(m.text, area_.lineEnd);
  ByteRecord r(76);
  // The explicit length 4 keeps the NUL, which the one-argument string constructor would cut off.
  r.raw(0, std::string("JAM\0", 4))
      .le16(4, 1)
      .le32(8, static_cast<uint32_t>(fields.size()))
      .le32(16, 0xFFFFFFFFu)
      .le32(20, 0xFFFFFFFFu)
      .le32(24, m.replyTo)
      .le32(28, m.reply1st)
      .le32(32, m.replyNext)
      .le32(36, m.dateWritten)
      .le32(48, area_.baseMsgNum + static_cast<uint32_t>(i))
      .le32(52, m.attribute)
      .le32(60, m.textOffset.value_or(textOffset))
      .le32(64, m.textLength.value_or(static_cast<uint32_t>(text.size())))
      .le32(68, 0xFFFFFFFFu);
  return r.bytes() + fields;
}

uint32_t JamAreaBuilder::headerOffset(size_t message) const {
  uint32_t at = 1024;
  // The text offset passed here does not matter: it fills a fixed field and leaves the size alone.
  // A default message takes 76 + 13 + 11 + 17 = 117 bytes, so the header after it is at 1141.
  for (size_t i = 0; i < message; ++i) at += static_cast<uint32_t>(header(i, 0).size());
  return at;
}

std::string JamAreaBuilder::jhr() const {
  uint32_t active = 0;
  for (const JamArea::Message& m : area_.messages)
    if (!(m.attribute & kJamDeleted)) ++active;
  ByteRecord base(1024);
  base.raw(0, std::string("JAM\0", 4))
      .le32(4, 1705320000)
      .le32(8, area_.modCounter)
      .le32(12, active)
      .le32(16, 0xFFFFFFFFu)
      .le32(20, area_.baseMsgNum);
  std::string out = base.bytes();
  uint32_t textAt = 0;
  for (size_t i = 0; i < area_.messages.size(); ++i) {
    out += header(i, textAt);
    // Moves on by the real text size even when a message overrides its offset or length, so later
    // messages still point at their own text. Texts of 4 and 10 bytes start at 0 and 4.
    textAt += static_cast<uint32_t>(withLineEnds(area_.messages[i].text, area_.lineEnd).size());
  }
  return out;
}

std::string JamAreaBuilder::jdt() const {
  std::string out;
  for (const JamArea::Message& m : area_.messages) out += withLineEnds(m.text, area_.lineEnd);
  return out;
}

std::string JamAreaBuilder::jdx() const {
  std::string out;
  for (size_t i = 0; i < area_.messages.size(); ++i) {
    const JamArea::Message& m = area_.messages[i];
    // An unindexed message still fills its 8 bytes, so record i goes on matching message number
    // baseMsgNum + i.
    if (!m.indexed) {
      appendLE32(out, 0xFFFFFFFFu);
      appendLE32(out, 0xFFFFFFFFu);
      continue;
    }
    appendLE32(out, m.indexCrc.value_or(jamNameCrc(m.to)));
    appendLE32(out, m.headerOffset.value_or(headerOffset(i)));
  }
  return out;
}

std::string JamAreaBuilder::jlr() const {
  std::string out;
  for (const JamArea::LastRead& r : area_.lastRead) {
    // The CRC fills both of the first two words, which makes each record 16 bytes.
    const uint32_t crc = jamNameCrc(r.user);
    appendLE32(out, crc);
    appendLE32(out, crc);
    appendLE32(out, r.lastRead);
    appendLE32(out, r.highRead);
  }
  return out;
}

FileSet JamAreaBuilder::files(const std::string& stem) const {
  FileSet set;
  set.put(stem + ".jhr", jhr());
  set.put(stem + ".jdt", jdt());
  if (area_.writeIndex) set.put(stem + ".jdx", jdx());
  if (area_.writeLastRead) set.put(stem + ".jlr", jlr());
  return set;
}

}  // namespace orvtest
