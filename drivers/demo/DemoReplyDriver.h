// Orvandel - drivers/demo/DemoReplyDriver.h
// The replies of the Demo service, kept between runs in the Demo reply file
// ("demo.drs" for the Demo service, "demo.drp" for a packet holding an empty
// demo.pkt) of the reply directory.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drivers/DriverContext.h"
#include "drivers/ReplyDriver.h"

namespace orv {

class DemoDriver;
class DriverTools;

class DemoReplyDriver : public ReplyDriver {
 public:
  // Records the packet for the reply manager (not for the Demo service
  // itself), then loads the replies of the reply file. "demo" must outlive
  // this driver.
  DemoReplyDriver(const DriverContext& context, DemoDriver& demo);
  ~DemoReplyDriver() override;

  std::unique_ptr<AreaInfo> areaInfo(int area) override;
  LetterBody letterBody(const LetterInfo& letter) override;

  void keepPacketInfo() override;
  void addReply(const LetterInfo& header, const AreaInfo& area, const std::string& textFile,
                long textLength) override;
  Status makeReplyPacket() override;
  const std::string& replyPacketName() const override { return replyFile_; }

  // Size of the stored header of a reply.
  static constexpr size_t kHeaderSize = 168;

 private:
  struct Reply {
    std::string from;      // sender (at most 35 characters)
    std::string to;        // recipient (at most 35)
    std::string subject;   // subject (at most 71)
    std::string date;      // "%b %d, %Y   %H:%M:%S" when it was added
    std::string textFile;  // the text file in the work directory
    long textLength;       // its length in bytes
  };

  ReplyTexts& replies() override { return replies_; }
  LetterInfo replyLetter(int n) override;

  void loadReplies();
  // The 168-byte stored header of a reply.
  static std::string storedHeader(const Reply& reply);

  DriverContext context_;
  DemoDriver& demo_;
  bool demoService_;  // opened as the Demo service
  std::unique_ptr<DriverTools> tools_;
  ReplyList<Reply> replies_;
  std::string replyFile_;
};

}  // namespace orv
