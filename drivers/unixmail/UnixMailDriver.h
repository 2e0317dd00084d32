// Orvandel - drivers/unixmail/UnixMailDriver.h
// The reading driver of Unix mail: every letter of the mailbox file or the
// Maildir folder named by the UnixMail option in one Internet netmail area.
// The mail is only read, never written: the read state comes from the
// letters themselves ("Status: " headers, Maildir flags) and from the
// reader's own status file of the folder (LetterStatusFile), which keeps
// what the user read and marked.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drivers/DriverContext.h"
#include "drivers/MailDriver.h"
#include "drivers/unixmail/MailFolder.h"
#include "platform/Files.h"

namespace orv {

class DriverTools;
class LetterStatusFile;

class UnixMailDriver : public MailDriver {
 public:
  // Finds the base name of the UnixMail option in context.listing, opens it
  // (a Maildir when it is a directory with cur/ and new/) and scans it;
  // "Could not open mail file." (status()) when that fails. What context
  // names must outlive the driver.
  explicit UnixMailDriver(const DriverContext& context);
  ~UnixMailDriver() override;

  // The name to find in the listing for a UnixMail option: its last path
  // component (a Maildir may be named with a '/' at the end).
  static std::string folderName(std::string option);

  int areaCount() override { return 1; }
  std::unique_ptr<AreaInfo> areaInfo(int area) override;
  int letterCount(int area) override { return area == 0 ? folder_->count() : 0; }
  // Names and subject are decoded (see MailHeader.h); a letter whose
  // fields needed it is UTF-8.
  std::unique_ptr<LetterIterator> letters(int area) override;
  // The header lines as control lines, then the text: a plain letter as it
  // stands (in its own charset as before, or as UTF-8 where its charset is
  // none of those), a MIME letter decoded to UTF-8 (see mimeLetterText).
  LetterBody letterBody(const LetterInfo& letter) override;
  // A plain letter (see letterBody) in a charset that keeps ASCII as it is
  // is looked for in its raw text; any other may hold it.
  bool textMayHold(const LetterInfo& letter, const TextFinder& finder) override;
  // The letter as in the file (header lines as control lines), as UTF-8
  // when the letter is.
  LetterBody letterRaw(const LetterInfo& letter) override;
  // The MIME parts the text lists as "[Attachment: ...]" lines, in that
  // order (none for a plain letter), and their decoded bytes.
  std::vector<Attachment> attachments(const LetterInfo& letter) override;
  Status attachmentData(const LetterInfo& letter, int k, std::string* data) override;
  // Message-ID, In-Reply-To and References of the letter's header.
  ThreadIds threadIds(int area, int letter) override;
  bool threadKeys(int area, int letter, ThreadKeys* out) override;
  void initLetterStatus(StatusTable& table) override;
  // The letters' own read marks, overridden by the status file's words;
  // returns STATUS_READ, with STATUS_MARKED when the status can be kept.
  uint32_t readLetterStatus(StatusTable& table) override;
  // Writes the status file (never the mail): no name, the failure when it
  // cannot be written.
  StatusSave writeLetterStatus(const StatusTable& table) override;
  // True when the information directory can take the status file.
  bool keepsLetterStatus() const override;

 private:
  // The bits of a letter's word the status file keeps.
  uint32_t keptBits() const;
  uint32_t ownWord(int i) const;
  // The header of letter i.
  LetterInfo listLetter(int i);

  DriverContext context_;
  std::unique_ptr<DriverTools> tools_;
  platform::FilePtr file_;              // the open mailbox; none for a Maildir
  std::unique_ptr<MailFolder> folder_;  // reads through file_
  std::unique_ptr<LetterStatusFile> status_;
  std::string name_;            // the mailbox's name in its directory: the area's name and title
  std::vector<uint64_t> keys_;  // the status key of every letter
  // The attachments of the letter asked for last (the viewer asks for every
  // letter it shows).
  int attachmentsOf_ = -1;
  std::vector<Attachment> attachments_;
};

}  // namespace orv
