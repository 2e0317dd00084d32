// Orvandel - tests/support/BlueWaveReplyPacket.h
// The content of a Blue Wave reply packet: BASE.upl (a 256-byte header and
// one 320-byte upload record per reply), the older BASE.upi (55-byte header,
// 184-byte records of ordinary replies) and BASE.net (232-byte records of
// netmail replies), and one text file per reply with CR LF line ends. The
// layout and header texts are those the reader writes.
//
//   BlueWaveReplyPacket r;
//   BlueWaveReplyPacket::Reply& n = r.reply("NETMAIL", "ALICE", "Hi", "Hello\n");
//   n.netmail = true; n.destZone = 2; n.destNet = 240; n.destNode = 1;
//   r.writeUpl = false;                    // an old-style .upi/.net packet
//   FileSet files = BlueWaveReplyPacketBuilder(r).files();
//   Archiver::writePacket(files, ArchiveKind::Zip, replyDir + "/MYBBS.new");

#pragma once

#include "tests/support/FileSet.h"

#include <cstdint>
#include <deque>
#include <string>

namespace orvtest {

struct BlueWaveReplyPacket {
  struct Reply {
    std::string from = "JOHN DOE";
    std::string to = "ALL";
    std::string subject = "Greetings";
    unsigned destZone = 0, destNet = 0, destNode = 0, destPoint = 0;  // netmail destination
    bool isPrivate = false;      // reply flag 0x0002 (.upi 0x40, .net attribute 0x0001)
    bool netmail = false;        // reply flag 0x0010; goes to .net instead of .upi
    uint16_t attributes = 0;     // FidoNet bits of a netmail reply (kept AND 0x9F92)
    uint32_t time = 1705320000;  // when the reply was added, seconds
    uint32_t replyTo = 0;        // number answered; not 0 sets reply flag 0x0020
    std::string fileName;        // text file in the packet; empty: "REPLYnnn.TXT"
    std::string areaTag = "GENERAL";
    bool internet = false;        // network type 1 at offset 219
    std::string internetAddress;  // offset 220, at most 99 characters
    std::string text;             // "\n" becomes CR LF in the text file
  };

  std::string base = "MYBBS";
  std::string userName = "JOHN DOE";
  std::string alias = "JOHNNY";
  unsigned userNet = 234, userNode = 5;  // written into .net records
  int versionMajor = 0, versionMinor = 8;
  std::string readerName = "Orvandel Offline Mail Reader";
  std::string readerTear = "Orvandel";
  bool writeUpl = true;         // BASE.upl with every reply
  bool writeUpi = true;         // BASE.upi with the ordinary replies
  bool writeNet = true;         // BASE.net with the netmail replies, when there are any
  bool upperCaseNames = false;  // "MYBBS.UPL" instead of "MYBBS.upl"
  std::deque<Reply> replies;

  // The reference stays valid while more replies are added.
  Reply& reply(const std::string& areaTag, const std::string& to, const std::string& subject,
               const std::string& text);
};

class BlueWaveReplyPacketBuilder {
 public:
  // packet must stay alive while the builder is used.
  explicit BlueWaveReplyPacketBuilder(const BlueWaveReplyPacket& packet) : packet_(packet) {}

  FileSet files() const;
  std::string uplFile() const;
  std::string upiFile() const;
  std::string netFile() const;
  std::string fileName(const std::string& extension) const;
  // The text file name of reply i (its own or the default one).
  std::string textFileName(size_t reply) const;

  // The 320-byte upload record of reply i.
  std::string uploadRecord(size_t reply) const;
  std::string upiRecord(size_t reply) const;
  std::string netRecord(size_t reply) const;
  // The version text "%d.%02d" with 10 taken from every character code.
  std::string encodedVersion() const;
  // The .net date text: "%d %b %y  %H:%M:%S" of time in local time.
  static std::string netDate(uint32_t time);
  // Name of the archive: "%.8s.new" of the base name.
  static std::string replyPacketName(const std::string& base);

 private:
  const BlueWaveReplyPacket& packet_;
};

}  // namespace orvtest
