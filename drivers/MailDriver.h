// Orvandel - drivers/MailDriver.h
// The reading driver of a service: areas, letter headers, letter texts and the
// format's letter status. One class per format implements it.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AreaInfo.h"
#include "core/LetterInfo.h"
#include "core/NetAddress.h"
#include "core/Status.h"
#include "core/TextCoding.h"
#include "status/StatusStore.h"

namespace orv {

// A letter's text as its driver reads it, with what the text tells of the
// letter: the set the letter is in (a charset line, a text in UTF-8) and,
// when the text names one (an Origin line), the sender's address.
struct LetterBody {
  std::string text;
  TextCoding coding = TextCoding::Cp437;  // the record's set unless the text tells another
  std::optional<NetAddress> address;      // the record's address completed by the text
};

class MailDriver {
 public:
  virtual ~MailDriver() = default;
  MailDriver(const MailDriver&) = delete;
  MailDriver& operator=(const MailDriver&) = delete;

  // Number of areas of this driver.
  virtual int getAreaCount() = 0;
  // The record of the next area (driver order, from area 0), owned by the
  // caller. Called once per area, after the DriverSet exists.
  virtual std::unique_ptr<AreaInfo> getNextArea() = 0;
  // Makes area (driver-relative, from 0) the selected one; also rewinds.
  virtual void selectArea(int area) = 0;
  // Number of letters in the selected area.
  virtual int getLetterCount() = 0;
  // The header of the next letter of the selected area, owned by the caller.
  virtual std::unique_ptr<LetterInfo> getNextLetter() = 0;
  // The text of the letter whose record is "letter", a record this driver
  // made (for a letter of a personal area it names the area and index the
  // letter duplicates). A text that cannot be read is empty.
  virtual LetterBody letterBody(const LetterInfo& letter) = 0;
  // The letter as it stands in its file, for the raw view: what letterBody
  // gives, unless the driver decodes its texts (MIME mail).
  virtual LetterBody letterRaw(const LetterInfo& letter) { return letterBody(letter); }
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
  // The next getNextLetter returns the first letter of the selected area.
  virtual void rewindLetters() = 0;
  // Fills the table (already sized) with the format's default words.
  virtual void initLetterStatus(StatusTable& table) = 0;
  // Fills the table from the format's status source; returns the set of
  // status bits that source keeps.
  virtual uint32_t readLetterStatus(StatusTable& table) = 0;
  // Writes the table back: the name of the status file written in the
  // service's directory, an empty text when nothing is written, nullopt on
  // failure.
  virtual std::optional<std::string> writeLetterStatus(const StatusTable& table) = 0;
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
