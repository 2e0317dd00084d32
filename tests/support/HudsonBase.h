// Orvandel - tests/support/HudsonBase.h
// A Hudson message base described as plain records, and the builder that
// writes MSGINFO.BBS, MSGIDX.BBS, MSGHDR.BBS, MSGTXT.BBS, LASTREAD.BBS and an
// AREAS.BBS list of "board name" lines.
//
//   HudsonBase b;
//   b.board(1, "GENERAL").board(5, "NETMAIL");
//   b.boards[0].lastRead = 150;
//   HudsonBase::Message& m = b.message(1, "ALICE", "SYSOP", "Hello", "Hi!\n");
//   m.msgAttributes = 0x08;                  // private
//   FileSet files = HudsonBaseBuilder(b).files();
//   files.writeTo(dir.path());

#pragma once

#include "tests/support/FileSet.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvtest {

struct HudsonBase {
  struct Board {
    int board = 1;          // 1 to 200
    std::string name;       // the name on its areas.bbs line; empty: a line with the number only
    unsigned lastRead = 0;  // its word in the first lastread.bbs record
  };

  struct Message {
    int board = 1;                   // byte 26 and the msgidx.bbs board byte
    std::optional<unsigned> number;  // message number; unset: its place in the base, from 1
    unsigned replyTo = 0;            // offset 2
    unsigned firstReply = 0;         // offset 4
    unsigned timesRead = 0;          // offset 6
    unsigned destNet = 0, destNode = 0, destZone = 0;
    unsigned origNet = 0, origNode = 0, origZone = 0;  // origin zone 0 means no address
    unsigned cost = 0;
    unsigned msgAttributes = 0;     // byte 24: 0x04 netmail, 0x08 private, 0x10 received, ...
    unsigned netAttributes = 0;     // byte 25: 0x01 kill/sent, 0x02 sent, 0x04 file, 0x08 crash
    bool deleted = false;           // sets attribute 0x01 and writes 0xFFFF into msgidx.bbs
    std::string time = "12:00";     // counted string of capacity 5
    std::string date = "01-15-24";  // capacity 8; a longer text runs into the to-name's length byte
    std::string to = "ALL";         // capacity 35
    std::string from = "SYSOP";     // capacity 35
    std::string subject = "Greetings";  // capacity 72
    std::string text;  // "\n" becomes the base's lineEnd; split into 255-byte blocks
  };

  std::vector<Board> boards;        // areas.bbs lines and lastread words
  std::deque<Message> messages;     // msghdr.bbs order
  std::string lineEnd = "\r";       // line end of the message texts
  std::map<int, int> activeCounts;  // msginfo.bbs counts per board instead of the true ones
  bool writeLastRead = true;
  bool writeAreasBbs = true;
  std::string areasBbsName = "AREAS.BBS";
  std::string areasBbsHeader = "; Orvandel test base";  // first line of areas.bbs; empty: none
  bool upperCaseNames = true;                           // "MSGINFO.BBS"; false gives "msginfo.bbs"

  HudsonBase& board(int number, const std::string& name);
  // The reference stays valid while more messages are added.
  Message& message(int board, const std::string& from, const std::string& to,
                   const std::string& subject, const std::string& text);
};

class HudsonBaseBuilder {
 public:
  // base must stay alive and unchanged while the builder is used.
  explicit HudsonBaseBuilder(const HudsonBase& base);

  FileSet files() const;
  std::string msgInfo() const;
  std::string msgIdx() const;
  std::string msgHdr() const;
  std::string msgTxt() const;
  std::string lastRead() const;
  std::string areasBbs() const;
  // A file name of the base ("msginfo.bbs", ...) in the base's letter case.
  std::string fileName(const std::string& name) const;

  unsigned messageNumber(size_t message) const;
  // The 187-byte header record of message i.
  std::string headerRecord(size_t message) const;
  // The 256-byte blocks of a message's text (counted strings of up to 255
  // bytes); an empty text has none.
  std::string textBlocks(const HudsonBase::Message& message) const;
  // Index of message i's first block in msgtxt.bbs.
  unsigned firstBlock(size_t message) const { return firstBlocks_.at(message); }

 private:
  const HudsonBase& base_;
  std::vector<unsigned> firstBlocks_;
};

}  // namespace orvtest
