// Orvandel - drivers/ReplyDriver.h
// The reply driver of a packet format: the user's replies, shown as the
// letters of the one reply area, and the reply packet built from them.

#pragma once

#include <memory>
#include <string>

#include "drivers/MailDriver.h"
#include "drivers/ReplyList.h"

namespace orv {

class ReplyDriver : public MailDriver {
 public:
  // One area, the reply area; its letters are the replies, counted from 1.
  int areaCount() override { return 1; }
  int letterCount(int area) override { return area == 0 ? replies().count() : 0; }
  std::unique_ptr<LetterIterator> letters(int area) override;
  // The user's own letters keep no status.
  void initLetterStatus(StatusTable&) override {}
  uint32_t readLetterStatus(StatusTable&) override { return 0; }
  StatusSave writeLetterStatus(const StatusTable&) override { return {}; }

  // Records the packet for the reply packet manager (control files into
  // "infwork", then Unpacker::recordPacket). Called by the driver's own
  // constructor only.
  virtual void keepPacketInfo() = 0;
  // Adds a reply: "header" describes it (its area() is the global number of
  // the area it is meant for, whose record is "area"), the text is in
  // textFile, textLength bytes long. The driver takes over the file.
  virtual void addReply(const LetterInfo& header, const AreaInfo& area, const std::string& textFile,
                        long textLength) = 0;
  // Deletes reply n (from 1) and its text file. A reply n that is not there
  // is a failure ("Could not kill letter.", see status()).
  virtual void killReply(int n);
  // The text file name of reply n (from 1; empty when there is none); a
  // newLength >= 0 replaces the stored length (the file was edited).
  std::string getReplyFile(int n, long newLength) { return replies().textFile(n, newLength); }
  // Writes the reply packet into the reply directory (see
  // DriverTools::storeReplyPacket): OK, or "Unable to save new replies!"
  // naming the path and the system's reason.
  virtual Status makeReplyPacket() = 0;
  // The file name of the reply packet in the reply directory (BBSID.rep,
  // BASE.new, demo.drs).
  virtual const std::string& replyPacketName() const = 0;
  // Where saved replies are, told to the user: the reply packet in
  // replyDirectory, or what the driver writes them into instead.
  virtual std::string savedIn(const std::string& replyDirectory) const;
  // The set the user's letters for global area "area" are written in: code
  // page 437, as every classic format stores them, or UTF-8 for a system
  // that takes it. The composer then hands addReply a header whose coding()
  // says so, with the fields and the text file in that set.
  virtual TextCoding replyCoding(int /*area*/) const { return TextCoding::Cp437; }

  // The letters of a reply driver count their index from 1 and carry the
  // global area they are meant for; letterBody goes by the index alone.

 protected:
  // The driver's list of replies.
  virtual ReplyTexts& replies() = 0;
  // The header of reply n (from 1) as the reply area lists it.
  virtual LetterInfo replyLetter(int n) = 0;
};

}  // namespace orv
