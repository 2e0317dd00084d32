// Orvandel - drivers/unixmail/UnixMailDriver.h
// The reading driver of a Unix mailbox: every letter of the file named by the
// UnixMail option in one Internet netmail area. The mailbox is only read:
// the read state comes from its "Status: " headers and nothing is written.

#pragma once

#include <memory>
#include <string>

#include "drivers/MailDriver.h"
#include "drivers/unixmail/Mailbox.h"
#include "platform/Files.h"

class DriverTools;
class MailCore;

class UnixMailDriver : public MailDriver {
 public:
  // Finds the base name of the UnixMail option in core.listing(), opens it
  // and scans it; fatal ("Could not open mail file.") when that fails.
  // "core" must outlive the driver.
  explicit UnixMailDriver(MailCore& core);
  ~UnixMailDriver() override;

  int getAreaCount() override { return 1; }
  std::unique_ptr<AreaInfo> getNextArea() override;
  void selectArea(int area) override;
  int getLetterCount() override { return mailbox_->count(); }
  // nullptr once every letter has been returned.
  std::unique_ptr<LetterInfo> getNextLetter() override;
  const std::string& getLetterBody(int area, int letter, LetterInfo& info) override;
  void rewindLetters() override { letterCursor_ = 0; }
  void initLetterStatus(StatusTable& table) override;
  // The read bits from the letters' "Status: " headers; returns STATUS_READ.
  uint32_t readLetterStatus(StatusTable& table) override;
  // Writes nothing: an empty name.
  std::optional<std::string> writeLetterStatus(const StatusTable& table) override;

 private:
  MailCore& core_;
  std::unique_ptr<DriverTools> tools_;
  int areaCursor_ = 0;
  int letterCursor_ = 0;
  std::string body_;
  platform::FilePtr file_;             // the open mailbox
  std::unique_ptr<Mailbox> mailbox_;   // reads through file_
};
