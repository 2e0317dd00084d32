// Orvandel - drivers/jam/JamReplyDriver.h
// The letters the user writes in a JAM message base. Until the service is
// left they are replies of the reply area, as in a packet, and can be read,
// changed and killed there; saving the replies writes each new or changed
// one into its area's files (JamWriter: text, header, index, counters,
// under the base's lock), links it to the letter it answers, deletes from
// the base those of this session that were killed or changed since, and
// names the area once in the tosser's scan list (echomail.jam or
// netmail.jam beside the base).

#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/NetAddress.h"
#include "drivers/DriverContext.h"
#include "drivers/ReplyDriver.h"

namespace orv {

class DriverTools;
class JamDriver;

class JamReplyDriver : public ReplyDriver {
 public:
  // "reader" must outlive the driver. Nothing of an earlier session is
  // loaded: what it saved is in the base.
  JamReplyDriver(const DriverContext& context, JamDriver& reader);
  ~JamReplyDriver() override;

  std::unique_ptr<AreaInfo> areaInfo(int area) override;
  LetterBody letterBody(const LetterInfo& letter) override;

  // A message base is no packet: nothing is recorded for the reply manager.
  void keepPacketInfo() override {}
  void addReply(const LetterInfo& header, const AreaInfo& area, const std::string& textFile,
                long textLength) override;
  // A reply already written into the base is deleted from it by the next
  // save.
  void killReply(int n) override;
  // Brings the base up to date with the replies (see above): OK, or the
  // first failure ("The JAM base NAME is in use by another program", a
  // full disk naming the file). A reply that could not be written stays
  // unwritten, to be saved again or rescued.
  Status makeReplyPacket() override;
  // "jam:" and the JamMsgBase directory or the JamAreas list: what rescued
  // replies are kept under.
  const std::string& replyPacketName() const override { return name_; }
  // The base: the JamMsgBase directory or the JamAreas list.
  std::string savedIn(const std::string&) const override;
  // UTF-8 for an area whose letters use it (a reply that code page 437
  // holds is still written in it), else code page 437.
  TextCoding replyCoding(int area) const override;

  // The MSGID serial of the next letter: the time in sixteenths of a
  // second, counting on while letters are written in the same one.
  uint32_t nextSerial();

 protected:
  ReplyTexts& replies() override { return replies_; }
  LetterInfo replyLetter(int n) override;

 private:
  struct Reply {
    int area = 0;        // the reading driver's area it goes to
    int globalArea = 0;  // the same as a global area
    std::string from, to, subject;
    unsigned attributes = 0;
    bool utf8 = false;   // the fields and the text are UTF-8
    NetAddress address;  // where a netmail goes
    int replyTo = 0;     // the number of the letter answered
    int answeredArea = -1;
    std::string answeredId;  // the MSGID of the letter answered
    std::time_t written = 0;
    std::string textFile;
    long textLength = 0;
    uint32_t number = 0;      // its number in the base once written; 0: not yet
    uint64_t writtenKey = 0;  // what it was when written, to tell a change
  };

  // The text of a reply's file, as it was stored.
  std::string textOf(const Reply& reply) const;
  // A key of the header and text: a change of either is a change.
  uint64_t keyOf(const Reply& reply) const;
  // Writes the replies of one area, deletes what needs deleting there, and
  // names the area in the tosser's scan list.
  Status saveArea(int area, const std::vector<Reply*>& replies,
                  const std::vector<uint32_t>& deleted);
  // The writes and deletions of saveArea.
  Status writeArea(int area, const std::vector<Reply*>& replies,
                   const std::vector<uint32_t>& deleted);
  // Adds the area's line to its scan list when a letter was written there
  // since the line was last added.
  Status nameInScanList(int area);

  DriverContext context_;
  JamDriver& reader_;
  std::unique_ptr<DriverTools> tools_;
  ReplyList<Reply> replies_;
  std::string name_;
  Reply killed_;  // the reply killed last (an edited reply comes back)
  // Messages of this session to delete from the base: (area, number).
  std::vector<std::pair<int, uint32_t>> toDelete_;
  // Areas with letters written that their scan list does not name yet (its
  // write failed, or a later write of the area did).
  std::set<int> scanDue_;
  uint64_t serial_ = 0;
};

}  // namespace orv
