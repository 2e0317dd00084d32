// Orvandel - drivers/MailDriver.h
// The reading driver of a service: areas, letter headers, letter texts and the
// format's letter status. One class per format implements it.

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/AreaInfo.h"
#include "core/LetterInfo.h"
#include "core/NetAddress.h"
#include "core/Status.h"
#include "core/TextCoding.h"
#include "core/TextFind.h"
#include "status/StatusStore.h"

namespace orv {

// A letter's text as its driver reads it, with what the text tells of the
// letter: the set the letter is in (a charset line, a text in UTF-8) and,
// when the text names one (an Origin line), the sender's address.
struct LetterBody {
  std::string text;
  TextCoding coding = TextCoding::Cp437;  // the record's set unless the text tells another
  std::optional<NetAddress> address;      // the record's address completed by the text
  bool flowed = false;                    // soft line breaks may be joined (format=flowed)
  bool delSp = false;       // with flowed: the blank before a soft break is no part of the text
  bool colorCodes = false;  // Ctrl-A in the text may be a colour code (BBS texts)
};

// A file that came with a letter: a MIME part of a mail letter, or a file a
// packet carries for a letter of its e-mail area.
struct Attachment {
  std::string name;           // the name it came with, not yet made safe as a file name
  std::string type;           // its MIME type; empty where the format has none
  std::uint64_t size = 0;     // its bytes, decoded
  bool listedInText = false;  // the letter's text names it already ("[Attachment: ...]")
};

// The letters of one area, read one after the other: handed out by
// MailDriver::letters and owned by the caller, which must not keep it
// longer than the driver.
class LetterIterator {
 public:
  virtual ~LetterIterator() = default;
  // The header of the next letter; none after the last one, or when the
  // driver could not read it (it noted why: MailDriver::status).
  virtual std::optional<LetterInfo> next() = 0;
};

// The iterator of a driver that reaches its letters by their position: it
// hands out read(0), read(1) ... read(count - 1).
class IndexedLetters : public LetterIterator {
 public:
  using Read = std::function<std::optional<LetterInfo>(int position)>;
  IndexedLetters(int count, Read read) : count_(count), read_(std::move(read)) {}
  std::optional<LetterInfo> next() override {
    if (at_ >= count_) return std::nullopt;
    return read_(at_++);
  }

 private:
  int count_;
  int at_ = 0;
  Read read_;
};

// The status of its letters is the driver's too: it is the StatusSource of
// its status store.
class MailDriver : public StatusSource {
 public:
  ~MailDriver() override = default;

  // Number of areas of this driver.
  int areaCount() override = 0;
  // The record of area "area" (driver-relative, from 0), owned by the
  // caller; nullptr when the driver cannot make it (it noted why). Asked
  // for once the DriverSet exists, the reply area's again when the replies
  // change.
  virtual std::unique_ptr<AreaInfo> areaInfo(int area) = 0;
  // Number of letters in area "area".
  int letterCount(int area) override = 0;
  // The headers of the letters of area "area" in driver order, one after
  // the other.
  virtual std::unique_ptr<LetterIterator> letters(int area) = 0;
  // The text of the letter whose record is "letter", a record this driver
  // made (for a letter of a personal area it names the area and index the
  // letter duplicates). A text that cannot be read is empty.
  virtual LetterBody letterBody(const LetterInfo& letter) = 0;
  // False when the text letterBody gives for the letter cannot hold what
  // finder finds in it (its control lines left out), found without reading
  // the letter as shown; true when it may, and only the shown text can tell.
  virtual bool textMayHold(const LetterInfo& /*letter*/, const TextFinder& /*finder*/) {
    return true;
  }
  // The letter as it stands in its file, for the raw view: what letterBody
  // gives, unless the driver decodes its texts (MIME mail).
  virtual LetterBody letterRaw(const LetterInfo& letter) { return letterBody(letter); }
  // The files that came with the letter whose record is "letter", in the
  // order the letter names them; none where the format carries none.
  virtual std::vector<Attachment> attachments(const LetterInfo& /*letter*/) { return {}; }
  // The decoded bytes of attachment k (from 0, as attachments lists them)
  // of that letter into *data; NotFound when there is no such attachment,
  // an error naming the file when it cannot be read.
  virtual Status attachmentData(const LetterInfo& /*letter*/, int /*k*/, std::string* /*data*/) {
    return Status::NotFound("No such attachment");
  }
  // The message ids that place a letter in a thread: its own and those of
  // the letters it answers, the nearest last.
  struct ThreadIds {
    std::string id;
    std::vector<std::string> parents;
    bool answers = false;  // its subject began with a reply prefix ("Re:")
  };
  // The thread ids of letter "letter" of area "area" (driver-relative), read
  // when the letter list is put in thread order. A format without message
  // ids gives none; the list then goes by reply numbers and subjects.
  virtual ThreadIds threadIds(int /*area*/, int /*letter*/) { return {}; }
  // The same as threadKey hashes (core/ThreadKey.h) into *out, whose
  // parents it replaces: true where the driver hashes its ids itself, false
  // where threadIds is to be asked.
  struct ThreadKeys {
    uint64_t id = 0;  // 0: none
    std::vector<uint64_t> parents;
    bool answers = false;
  };
  virtual bool threadKeys(int /*area*/, int /*letter*/, ThreadKeys* /*out*/) { return false; }
  // Fills the table (already sized) with the format's default words.
  virtual void initLetterStatus(StatusTable& table) = 0;
  // The format's status (see StatusSource): readLetterStatus fills the
  // table, writeLetterStatus writes it back.
  uint32_t readLetterStatus(StatusTable& table) override = 0;
  StatusSave writeLetterStatus(const StatusTable& table) override = 0;
  // False when writeLetterStatus could not keep the status of this service
  // (a mail file whose status has no place to go), so the user is not
  // asked whether to save it.
  virtual bool keepsLetterStatus() const { return true; }

  // OK, or the damage the driver met in its files, in the reader's words and
  // naming the file ("Could not get reply. (MYBBS.rep)"): right after
  // construction, whether the service could be opened at all; later, what a
  // letter or text could not be read for since takeFailure. A driver that
  // failed never ends the program: it answers with what it has (no more
  // letters, an empty text).
  const Status& status() const { return failure_; }
  // The status, which is OK again afterwards.
  Status takeFailure() {
    Status s = failure_;
    failure_ = Status::OK();
    return s;
  }

 protected:
  MailDriver() = default;
  // Notes a failure; the first one noted stays until it is taken.
  void fail(const Status& failure) {
    if (failure_.ok()) failure_ = failure;
  }

 private:
  Status failure_;
};

}  // namespace orv
