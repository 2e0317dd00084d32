// Orvandel - drivers/bluewave/BlueWaveReplyDriver.h
// The reply driver of an open Blue Wave packet: the user's replies as the
// letters of the reply area, kept as upload records with a text file each,
// and the reply packet BASE.new with its .upl, .upi and .net files.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drivers/DriverContext.h"
#include "drivers/DriverTools.h"
#include "drivers/ReplyDriver.h"
#include "drivers/bluewave/BlueWaveUpload.h"

namespace orv {

class BlueWaveDriver;

class BlueWaveReplyDriver : public ReplyDriver {
 public:
  // Records the packet for the reply manager and reads back the replies of
  // an earlier reply packet; a damaged one is noted as the driver's failure
  // (status(), naming it). What context names and "reader" must outlive the
  // driver.
  BlueWaveReplyDriver(const DriverContext& context, BlueWaveDriver& reader);
  ~BlueWaveReplyDriver() override;

  std::unique_ptr<AreaInfo> areaInfo(int area) override;
  LetterBody letterBody(const LetterInfo& letter) override;

  void keepPacketInfo() override;
  void addReply(const LetterInfo& header, const AreaInfo& area, const std::string& textFile,
                long textLength) override;
  Status makeReplyPacket() override;
  // UTF-8 when the packet's letters use it (BlueWaveDriver::lettersInUtf8),
  // else code page 437. A UTF-8 reply goes into the packet in code page 437
  // when that holds all of it, else in UTF-8 after a "^ACHRS: UTF-8 4" line.
  TextCoding replyCoding(int area) const override;

  // The name of the reply packet, "%.8s.new" of the packet's base name.
  const std::string& packetName() const { return packetName_; }
  const std::string& replyPacketName() const override { return packetName_; }

 private:
  struct Reply {
    BwUploadRecord record;  // the upload record, as written to the .upl file
    std::string textFile;   // path of the work file with the text
    long textLength = 0;    // its length in bytes, line ends counted as one
    bool utf8 = false;      // fields and text are UTF-8
    // Of a UTF-8 reply, whole (the record cuts them).
    std::string from = std::string();
    std::string to = std::string();
    std::string subject = std::string();
  };

  ReplyTexts& replies() override { return replies_; }
  LetterInfo replyLetter(int n) override;

  void loadReplies();
  // Moves the text file "name" of "upwork" to the work directory (line ends
  // as line feeds) and notes its path and length in the reply; false when
  // the text could not be taken over.
  bool takeText(Reply& reply);
  // The packet's files into "upwork"; false, the reason in *reason when the
  // system gave one, when one cannot be written.
  bool writePacketFiles(std::string* reason);

  DriverContext context_;
  BlueWaveDriver& reader_;
  std::unique_ptr<DriverTools> tools_;
  ReplyList<Reply> replies_;
  std::string packetName_;
};

}  // namespace orv
