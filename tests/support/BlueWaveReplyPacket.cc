// Orvandel - tests/support/BlueWaveReplyPacket.cc

#include "tests/support/BlueWaveReplyPacket.h"

#include "tests/support/ByteRecord.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace orvtest {

// Turns a list of replies into the files of a reply packet. Each record builder handles one reply
// by index, and the file builders put a header in front where the format has one and pick the
// replies that belong there. The name from textFileName links a record to its text file, so
// records and files() both take it from that method. Nothing is cached, so each call reflects the
// packet as it is at that moment.
BlueWaveReplyPacket::Reply& BlueWaveReplyPacket::reply(const std::string& areaTag,
                                                       const std::string& to,
                                                       const std::string& subject,
                                                       const std::string& text) {
  replies.emplace_back();
  BlueWaveReplyPacket::Reply& r = replies.back();
  r.areaTag = areaTag;
  r.to = to;
  r.subject = subject;
  r.text = text;
  return r;
}

std::string BlueWaveReplyPacketBuilder::replyPacketName(const std::string& base) {
  // Longer names are cut and shorter ones kept whole: "LONGBASENAME" gives "LONGBASE.new".
  return base.substr(0, 8) + ".new";
}

std::string BlueWaveReplyPacketBuilder::fileName(const std::string& extension) const {
  std::string ext = extension;
  if (packet_.upperCaseNames)
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Cuts the base name to 8 characters like replyPacketName, so the names inside the packet match
  // that of the archive.
  return packet_.base.substr(0, 8) + "." + ext;
}

std::string BlueWaveReplyPacketBuilder::textFileName(size_t reply) const {
  // An index past the last reply throws std::out_of_range; the record builders rely on the same
  // check.
  const BlueWaveReplyPacket::Reply& r = packet_.replies.at(reply);
  if (!r.fileName.empty()) return r.fileName;
  char buf[32];
  // Numbers start at 1, so reply 0 becomes REPLY001.TXT.
  std::snprintf(buf, sizeof buf, "REPLY%03zu.TXT", reply + 1);
  return buf;
}

std::string BlueWaveReplyPacketBuilder::encodedVersion() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02d", packet_.versionMajor, packet_.versionMinor);
  std::string out = buf;
  // Version 0.08 becomes "&$&.": '0' (48) turns into '&' (38), '.' (46) into '$' (36) and '8' (56)
  // into '.' (46).
  for (char& c : out) c = static_cast<char>(c - 10);
  return out;
}

std::string BlueWaveReplyPacketBuilder::netDate(uint32_t time) {
  std::time_t t = static_cast<std::time_t>(time);
  struct tm local;
  // The result depends on the time zone of the process. In UTC and the C locale 1705320000 gives
  // "15 Jan 24  12:00:00", 19 characters that just fit the 20-byte field with its zero.
  localtime_r(&t, &local);
  char buf[64];
  std::strftime(buf, sizeof buf, "%d %b %y  %H:%M:%S", &local);
  return buf;
}

std::string BlueWaveReplyPacketBuilder::uploadRecord(size_t i) const {
  const BlueWaveReplyPacket::Reply& r = packet_.replies.at(i);
  // A private netmail reply that answers a message gets 0x0002, 0x0010 and 0x0020, together
  // 0x0032. The attributes go into the record only for netmail and are 0 otherwise.
  unsigned flags = (r.isPrivate ? 0x0002 : 0) | (r.netmail ? 0x0010 : 0) | (r.replyTo ? 0x0020 : 0);
  ByteRecord u(320);
  u.cstr(0, 36, r.from)
      .cstr(36, 36, r.to)
      .cstr(72, 72, r.subject)
      .le16(144, r.destZone)
      .le16(146, r.destNet)
      .le16(148, r.destNode)
      .le16(150, r.destPoint)
      .le16(152, flags)
      .le16(154, r.netmail ? (r.attributes & 0x9F92u) : 0)
      .le32(156, r.time)
      .le32(160, r.replyTo)
      .cstr(164, 13, textFileName(i))
      .cstr(177, 21, r.areaTag)
      .u8(219, r.internet ? 1 : 0)
      .cstr(220, 100, r.internetAddress);
  return u.bytes();
}

// Does not look at the netmail flag itself; upiFile leaves those replies out.
std::string BlueWaveReplyPacketBuilder::upiRecord(size_t i) const {
  const BlueWaveReplyPacket::Reply& r = packet_.replies.at(i);
  ByteRecord u(184);
  u.cstr(0, 36, r.from)
      .cstr(36, 36, r.to)
      .cstr(72, 72, r.subject)
      .le32(144, r.time)
      .cstr(148, 13, textFileName(i))
      .cstr(161, 21, r.areaTag)
      .u8(182, r.isPrivate ? 0x40 : 0);
  return u.bytes();
}

std::string BlueWaveReplyPacketBuilder::netRecord(size_t i) const {
  const BlueWaveReplyPacket::Reply& r = packet_.replies.at(i);
  ByteRecord n(232);
  // The mask 0x9F92 clears bit 0x0001 of the attributes, so that bit comes from isPrivate alone.
  // The time is stored twice, as text at 144 and as a number at 228. Only the low 16 bits of
  // replyTo fit here, while the upload record keeps all 32.
  n.cstr(0, 36, r.from)
      .cstr(36, 36, r.to)
      .cstr(72, 72, r.subject)
      .cstr(144, 20, netDate(r.time))
      .le16(166, r.destNode)
      .le16(168, packet_.userNode)
      .le16(172, packet_.userNet)
      .le16(174, r.destNet)
      .le16(184, r.replyTo & 0xFFFF)
      .le16(186, (r.attributes & 0x9F92u) | (r.isPrivate ? 0x0001 : 0))
      .cstr(190, 13, textFileName(i))
      .cstr(203, 21, r.areaTag)
      .le16(224, r.destZone)
      .le16(226, r.destPoint)
      .le32(228, r.time);
  return n.bytes();
}

std::string BlueWaveReplyPacketBuilder::uplFile() const {
  ByteRecord h(256);
  // The values 256 and 320 at offsets 112 and 114 declare the sizes of this header and of each
  // upload record, so they must change together with the ByteRecord sizes.
  h.cstr(10, 20, encodedVersion())
      .u8(30, static_cast<unsigned>(packet_.versionMajor))
      .u8(31, static_cast<unsigned>(packet_.versionMinor))
      .cstr(32, 80, packet_.readerName)
      .le16(112, 256)
      .le16(114, 320)
      .cstr(116, 44, packet_.userName)
      .cstr(160, 44, packet_.alias)
      .cstr(204, 16, packet_.readerTear);
  std::string out = h.bytes();
  for (size_t i = 0; i < packet_.replies.size(); ++i) out += uploadRecord(i);
  return out;
}

std::string BlueWaveReplyPacketBuilder::upiFile() const {
  // The header is written even when every reply is netmail, so this file is not empty.
  std::string out = ByteRecord(55).cstr(9, 12, encodedVersion()).bytes();
  for (size_t i = 0; i < packet_.replies.size(); ++i)
    if (!packet_.replies[i].netmail) out += upiRecord(i);
  return out;
}

std::string BlueWaveReplyPacketBuilder::netFile() const {
  // There is no header here, so the result is empty without netmail replies, and files() uses that
  // to leave the file out.
  std::string out;
  for (size_t i = 0; i < packet_.replies.size(); ++i)
    if (packet_.replies[i].netmail) out += netRecord(i);
  return out;
}

FileSet BlueWaveReplyPacketBuilder::files() const {
  FileSet set;
  if (packet_.writeUpl) set.put(fileName("upl"), uplFile());
  if (packet_.writeUpi) set.put(fileName("upi"), upiFile());
  std::string net = netFile();
  if (packet_.writeNet && !net.empty()) set.put(fileName("net"), net);
  // Text files are written for all replies, whichever of the three record files are switched on.
  for (size_t i = 0; i < packet_.replies.size(); ++i)
    set.put(textFileName(i), withLineEnds(packet_.replies[i].text, "\r\n"));
  return set;
}

}  // namespace orvtest
