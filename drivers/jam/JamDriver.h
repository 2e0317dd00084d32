// Orvandel - drivers/jam/JamDriver.h
// The reading driver of a JAM message base: the areas of a directory of
// bases (JamMsgBase) or of a tosser's area list (JamAreas), optionally
// after a personal area of the letters addressed to the user. The read
// state goes back into each area's .jlr as the user's lastread record;
// marks and the read states it cannot hold go into the reader's own status
// file. The letters the user writes go into the base through the reply
// driver (JamReplyDriver).

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drivers/DriverContext.h"
#include "drivers/MailDriver.h"
#include "drivers/jam/JamAreaList.h"
#include "drivers/jam/JamBase.h"

namespace orv {

class DriverTools;
class LetterStatusFile;

class JamDriver : public MailDriver {
 public:
  // Reads the area list and every base's index and headers. The base is
  // the JamMsgBase directory when context.listing is of it, else the
  // JamAreas list. A list that cannot be read or a base header that is
  // damaged is the driver's failure (status()): nothing opens. What
  // context names must outlive the driver.
  explicit JamDriver(const DriverContext& context);
  ~JamDriver() override;

  // True when context.listing is of the JamMsgBase directory.
  static bool opensDirectory(const DriverContext& context);
  // True when context.listing is of the JamMsgBase directory and holds a
  // base, or of the directory of the JamAreas list and holds the list.
  static bool detect(const DriverContext& context);

  int areaCount() override { return static_cast<int>(areas_.size()); }
  std::unique_ptr<AreaInfo> areaInfo(int area) override;
  int letterCount(int area) override;
  std::unique_ptr<LetterIterator> letters(int area) override;
  // The subfields' kludges as Ctrl-A lines, then the text.
  LetterBody letterBody(const LetterInfo& letter) override;
  // The MSGID and REPLYID subfields.
  ThreadIds threadIds(int area, int letter) override;
  void initLetterStatus(StatusTable&) override {}
  // Read: at most the LastReadMsg of the user's .jlr record, unless the
  // reader's status file says otherwise; personal bits.
  uint32_t readLetterStatus(StatusTable& table) override;
  // The user's .jlr record of each area whose read state changed, under the
  // base's lock; the rest into the status file. A base another program
  // holds is refused: "The JAM base NAME is in use by another program".
  StatusSave writeLetterStatus(const StatusTable& table) override;

  // What the reply driver needs of an area (driver-relative number).
  struct AreaFacts {
    const JamAreaEntry* entry = nullptr;  // nullptr for the personal area
    const JamBase* base = nullptr;        // its files
    bool netmail = false;
    bool local = false;
  };
  AreaFacts facts(int area) const;
  // The driver-relative area of global area global.
  int localArea(int global) const { return global - context_.firstArea; }
  // True when letters of area use UTF-8: a header of its .jhr names it in
  // a CHRS or CHARSET kludge. Looked for once.
  bool lettersInUtf8(int area) const;
  // The driver-relative area whose tag is tag; -1 when none.
  int areaTagged(const std::string& tag) const;
  // The MSGID of the message numbered number in area; empty when it has
  // none or there is no such message.
  std::string messageId(int area, uint32_t number) const;
  // The area and number of the letter whose text was given last (the one
  // the user answers); area -1 when none was.
  struct Shown {
    int area = -1;
    uint32_t number = 0;
  };
  const Shown& lastShown() const { return lastShown_; }
  // What the service is known by: the JamMsgBase directory or the JamAreas
  // list.
  const std::string& source() const { return source_; }

  // Whether the user's letters can be written: the Address option is a
  // FidoNet address.
  bool writable() const;
  // Why they cannot be: the notice told when the base opens; empty when
  // they can.
  std::string readOnlyReason() const;

 private:
  struct Area {
    JamAreaEntry entry;
    std::unique_ptr<JamBase> base;  // none for the personal area
    bool netmail = false;
    int personal = 0;  // letters addressed to the user
    uint32_t lastRead = 0, highRead = 0;
    bool hasRecord = false;                   // the user has a lastread record
    std::vector<bool> readAtOpen;             // the read bit of each letter as the status was read
    bool readOnly = false;                    // the base files may not be written
    mutable std::optional<bool> utf8Letters;  // lettersInUtf8, once looked for
  };
  struct PersonalRef {
    int area;
    int position;
  };

  bool isPersonal(int area) const { return personalArea_ && area == 0; }
  // True for a driver-relative area number of a base.
  bool isBase(int area) const {
    return area >= 0 && area < static_cast<int>(areas_.size()) && !isPersonal(area);
  }
  // The message at position of area, or nullptr.
  const JamBase::Message* message(int area, int position) const;
  // The record of the letter at position of area; jhr is the area's .jhr.
  std::optional<LetterInfo> listLetter(int area, int position, const std::string& jhr);
  // The base of area (REQUIRES: isBase(area)), whose files stay open for
  // the next read; those of the area read before are closed.
  const JamBase& use(int area) const;
  // The status key of a letter in the reader's status file.
  uint64_t statusKey(int area, uint32_t number) const;

  DriverContext context_;
  std::unique_ptr<DriverTools> tools_;
  std::string source_;
  std::vector<Area> areas_;
  bool personalArea_ = false;
  std::vector<PersonalRef> personal_;
  std::unique_ptr<LetterStatusFile> status_;
  Shown lastShown_;
  mutable int openArea_ = -1;  // the area whose files use() keeps open
};

}  // namespace orv
