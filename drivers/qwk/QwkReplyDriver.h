// Orvandel - drivers/qwk/QwkReplyDriver.h
// The reply driver of a QWK packet: the user's replies, each a record with
// its text in a work file, shown as the letters of the reply area, read back
// from an earlier BBSID.rep and written as BBSID.rep (BBSID.msg packed with
// the packet's own archiver).

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drivers/DriverContext.h"
#include "drivers/ReplyDriver.h"
#include "drivers/qwk/QwkReplyFile.h"

namespace orv {

class DriverTools;

class QwkDriver;

class QwkReplyDriver : public ReplyDriver {
 public:
  // Records the packet for the reply manager and loads the replies of an
  // earlier reply packet of the reply directory. "qwk" must outlive the
  // reply driver. A reply packet whose content is damaged is noted as the
  // driver's failure (status(), naming the packet: the service does not
  // open); one that cannot be unpacked at all is left alone:
  // makeReplyPacket then fails.
  QwkReplyDriver(const DriverContext& context, QwkDriver& qwk);
  ~QwkReplyDriver() override;

  std::unique_ptr<AreaInfo> areaInfo(int area) override;
  LetterBody letterBody(const LetterInfo& letter) override;

  void keepPacketInfo() override;
  void addReply(const LetterInfo& header, const AreaInfo& area, const std::string& textFile,
                long textLength) override;
  // Keeps what the killed reply answered: an edited reply comes back.
  void killReply(int n) override;
  Status makeReplyPacket() override;
  // UTF-8 when the BBS writes UTF-8 (QwkDriver::writesUtf8: a headers.dat
  // section said "Utf8: true", or letters were found to be UTF-8): the
  // reply is then written in UTF-8 where it needs characters code page 437
  // lacks, and in code page 437 otherwise.
  TextCoding replyCoding(int area) const override;

  // The file name of the reply packet in the reply directory: BBSID.rep, or
  // the exact name of an existing one that differs only in letter case.
  const std::string& replyPacketName() const override { return replyName_; }

 protected:
  ReplyTexts& replies() override { return replies_; }
  LetterInfo replyLetter(int n) override;

 private:
  void loadReplies();
  // The reply packet's name as the reply directory holds it, when it exists.
  void findReplyPacket();

  DriverContext context_;
  QwkDriver& qwk_;
  std::unique_ptr<DriverTools> tools_;
  ReplyList<QwkReply> replies_;
  std::string replyName_;  // BBSID.rep
  std::string msgName_;    // BBSID.msg
  QwkReply killed_;        // the reply killed last (an edited reply comes back)
};

}  // namespace orv
