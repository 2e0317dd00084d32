// Orvandel - drivers/hudson/HudsonDriver.h
// The reading driver of a Hudson message base (msginfo, msgidx, msghdr and
// msgtxt.bbs, with lastread.bbs and an areas.bbs list beside them). The base
// is only read: nothing is ever written into it.

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drivers/DriverContext.h"
#include "drivers/MailDriver.h"
#include "drivers/hudson/HudsonHeader.h"
#include "platform/Files.h"

namespace orv {

class DriverTools;
class LetterStatusFile;

class HudsonDriver : public MailDriver {
 public:
  // Reads msginfo.bbs, scans msghdr.bbs for the user's letters and the
  // netmail boards, builds the area table and opens msgtxt.bbs, all found in
  // context.listing. A missing or damaged file is noted as the driver's
  // failure (status()): the base does not open. What context names must
  // outlive the driver.
  explicit HudsonDriver(const DriverContext& context);
  ~HudsonDriver() override;

  int areaCount() override;
  std::unique_ptr<AreaInfo> areaInfo(int area) override;
  int letterCount(int area) override;
  std::unique_ptr<LetterIterator> letters(int area) override;
  LetterBody letterBody(const LetterInfo& letter) override;
  // The ^AMSGID and ^AREPLY lines of the text.
  ThreadIds threadIds(int area, int letter) override;
  void initLetterStatus(StatusTable& table) override;
  // The read bits from lastread.bbs, overridden by the words of the
  // reader's status file of the base (LetterStatusFile, keyed by message
  // number), and the personal bits; returns STATUS_READ | STATUS_PERSONAL,
  // with STATUS_MARKED when the status can be kept. "Message Base corrupt."
  // (status()) when the personal letters are not all found in msgidx.bbs.
  uint32_t readLetterStatus(StatusTable& table) override;
  // Writes the status file, never the base: no name, the failure when it
  // cannot be written.
  StatusSave writeLetterStatus(const StatusTable& table) override;
  // True for a base opened as a file whose status the information
  // directory can take.
  bool keepsLetterStatus() const override;

 private:
  static constexpr int kPersonalBoard = 0xFF;

  struct Area {
    int board;           // 0-199, or kPersonalBoard
    std::string number;  // "%d" of the board number
    std::string title;
    unsigned lastRead;  // last message number read in the board
    int personal;       // personal letters counted by readLetterStatus
  };
  struct Personal {
    unsigned number;  // message number
    int area = -1;    // area and position of the letter it duplicates
    int position = -1;
  };
  struct TextRef {
    long offset = -1;  // byte offset in msgtxt.bbs; -1 until the header was read
    long limit = 0;    // block count * 255
  };

  // The file msg<part>.bbs of the base, opened for reading; nullptr, with
  // the failure noted, when it cannot be opened.
  platform::FilePtr openPart(const char* part);
  // These note the damage they meet (fail) and then answer false.
  bool readInfo();
  bool buildAreas();
  void readLastRead();
  void scanHeaders();
  // The active letters of area a as msginfo.bbs counts them, never more than
  // msghdr.bbs has records.
  int activeCount(int a) const;
  // The next undeleted header; false at the end of msghdr.bbs.
  bool readHeader(HudsonHeader& out);
  // msghdr.bbs is read from its record "record" on.
  void seekHeader(long record);
  // The header of letter i of area a as the list shows it, read from
  // record *from of msghdr.bbs on (the list goes on from where the letter
  // before ended, *from after the record read); none, with the damage
  // noted, when msghdr.bbs ends first.
  std::optional<LetterInfo> listLetter(int a, int i, long* from);
  TextRef* textRef(int area, int position);
  // The text of a letter whose TextRef is known, as letterBody makes it;
  // false when msgtxt.bbs is too short for it.
  bool readText(const TextRef& ref, std::string* out) const;
  // The read bit lastread.bbs gives message "number" of area a.
  uint32_t lastReadWord(int a, unsigned number) const;

  DriverContext context_;
  std::unique_ptr<DriverTools> tools_;
  std::vector<Personal> personal_;  // in msghdr.bbs order
  std::string userName_;
  bool netmailBoard_[HUDSON_BOARDS] = {};
  bool personalArea_ = false;
  std::vector<Area> areas_;
  int boardArea_[HUDSON_BOARDS];  // area of each board, -1 for none
  unsigned char info_[HUDSON_INFO_SIZE] = {};
  long headerRecords_ = 0;  // whole records in msghdr.bbs
  long textSize_ = 0;       // bytes in msgtxt.bbs
  std::vector<std::vector<TextRef>> letterTables_;
  std::vector<std::vector<unsigned>> numbers_;  // message number of each letter of each area
  std::unique_ptr<LetterStatusFile> status_;    // none for reply information
  platform::FilePtr hdr_;
  platform::FilePtr txt_;
  long nextRecord_ = 0;  // the record of msghdr.bbs the next read reads
  // The records of the undeleted headers of each board, in file order: the
  // letter list of a board reads them without passing the other boards'.
  std::vector<std::vector<long>> boardRecords_;
};

}  // namespace orv
