// Orvandel - tests/support/QwkReplyPacket.h
// The content of a QWK reply packet, BBSID.msg, laid out the way the reader
// writes it: block 0 holds the BBS identifier, then per reply a header block
// and its text blocks with 0xE3 line ends, blank-padded.
//
//   QwkReplyPacket r;
//   r.bbsId = "MYBBS";
//   r.reply(12, "ALICE", "Re: Hello", "Thanks!\n").replyTo = 7;
//   FileSet files = QwkReplyPacketBuilder(r).files();      // MYBBS.msg
//   Archiver::writePacket(files, ArchiveKind::Zip, replyDir + "/MYBBS.rep");

#pragma once

#include "tests/support/FileSet.h"

#include <deque>
#include <optional>
#include <string>

namespace orvtest {

struct QwkReplyPacket {
  struct Reply {
    int conference = 0;             // written at offsets 1-7 (" %-6d") and 123-124
    std::string date = "01-15-24";  // MM-DD-YY
    std::string time = "12:00";     // HH:MM
    std::string to = "ALL";
    std::string from = "JOHN DOE";
    std::string subject = "Greetings";
    long replyTo = 0;                       // 0: offsets 108-115 stay blank
    bool isPrivate = false;                 // "*" at offset 0
    std::string text;                       // "\n" becomes 0xE3
    std::optional<std::string> blockField;  // 6 bytes at offset 116 instead of the true count
    unsigned char status = 0;               // when not 0, byte 0 instead of "*" or blank
  };

  std::string bbsId = "MYBBS";  // block 0, and the base of the file name (8 characters at most)
  bool upperCaseName = false;   // "MYBBS.MSG" instead of "MYBBS.msg"
  std::deque<Reply> replies;

  // Appends a reply with the given fields and defaults for the rest; the
  // reference stays valid while more replies are added.
  Reply& reply(int conference, const std::string& to, const std::string& subject,
               const std::string& text);
};

class QwkReplyPacketBuilder {
 public:
  // packet must stay alive while the builder is used.
  explicit QwkReplyPacketBuilder(const QwkReplyPacket& packet) : packet_(packet) {}

  // The one file of the reply packet.
  FileSet files() const;
  std::string msgName() const;  // "%.8s.msg" of the BBS identifier
  std::string msgFile() const;

  // Name of the archive holding it: "%.8s.rep" of the BBS identifier.
  static std::string replyPacketName(const std::string& bbsId);
  // Header block and text blocks of one reply. The text takes
  // (length + 127) / 128 blocks; the byte after it is 0xE3, or a blank when
  // the text already ends in 0xE3, and is left out when the text fills its
  // blocks exactly.
  static std::string replyBlocks(const QwkReplyPacket::Reply& reply);

 private:
  const QwkReplyPacket& packet_;
};

}  // namespace orvtest
