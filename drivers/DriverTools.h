// Orvandel - drivers/DriverTools.h
// The tool object every driver owns: the status file of the packet formats,
// the reply area record, bringing an earlier reply packet back, the date text
// and the character-set hints of letter texts.

#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Status.h"
#include "drivers/DriverContext.h"
#include "status/StatusStore.h"

namespace orv {

class AreaInfo;
class DirListing;

class MailDriver;

class DriverTools {
 public:
  // What context names and "driver" must outlive the tools (the driver owns
  // them).
  DriverTools(const DriverContext& context, MailDriver& driver);
  DriverTools(const DriverTools&) = delete;
  DriverTools& operator=(const DriverTools&) = delete;

  // Fills the table from the first "*.xti" file of the service's listing,
  // from area firstArea on (1 when area 0 is a personal area), two bytes per
  // letter, low byte first; words past the end of a short file stay 0.
  // Without a status file, calls the driver's initLetterStatus.
  void readStatusFile(StatusTable& table, int firstArea);
  // Writes "%.8s.xti" of baseName into the service's directory from area
  // firstArea on: the file name, or why it could not be written (the path
  // and the system's reason). A baseName from packet data is made safe
  // first (no '/', no "..").
  StatusSave writeStatusFile(const StatusTable& table, int firstArea, const std::string& baseName);
  // A failure of the reading driver in the reader's words, naming what the
  // user knows the service by: the packet file, else the directory of a
  // mail file or base.
  Status damaged(const std::string& text) const;
  // The same for a reply driver: naming the reply packet replyFile in the
  // reply directory.
  Status damagedReply(const std::string& text, const std::string& replyFile) const;
  // The record of the reply area: global area 0, "REPLY", "REPLIES",
  // "Letters written by you", AREA_REPLY | AREA_ACTIVE, no length limits.
  std::unique_ptr<AreaInfo> replyAreaInfo(const char* kindName, int letterCount);
  // When the reply directory holds replyFile (any letter case) readable and
  // writable, unpacks it into "upwork" and returns the listing of "upwork";
  // nullptr otherwise.
  // A backup (the name with its last character replaced by "$") that a
  // save left without its packet is first renamed back to the packet, and
  // the user is told (Session::notices).
  std::unique_ptr<DirListing> bringReplyPacket(const std::string& replyFile);

  // Makes the reply packet replyFile of the reply directory. With no
  // replies the packet is deleted. Otherwise writeFiles writes the packet's
  // files into "upwork" (by their full paths; false, with the system's
  // reason in *reason when there is one, when it cannot); they are packed
  // under a temporary name (the last character replaced by "~") and
  // that file is renamed over the packet only when it is complete, so the
  // previous packet stays whole until then, whatever fails or however the
  // run ends. "upwork" is emptied afterwards. OK when the packet is there
  // (or rightly gone); else "Unable to save new replies!" naming the path
  // and the system's reason ("...: No space left on device").
  Status storeReplyPacket(const std::string& replyFile, bool noReplies,
                          const std::function<bool(std::string* reason)>& writeFiles);
  // The backup and temporary names of a reply packet name.
  static std::string backupName(const std::string& replyFile);
  static std::string partialName(const std::string& replyFile);
  // The local time as "%d %b %y  %H:%M:%S".
  static std::string dateText(std::time_t t);

  // Character-set and origin hints of letter texts (see CharsetHints.h).
  bool hasLatin1Hint(std::string_view text, char prefix = '\x01') const;
  bool mimeCharset(std::string_view line, bool& latin1) const;
  std::optional<std::size_t> originAddress(std::string_view text) const;

  // The name and the address of a From or To header value, both parts of
  // text (empty when absent):
  //   "addr (Name)": the name between "(" and ")" (or the end), the address
  //     the text before " (";
  //   "Name <addr>": the address between "<" and ">" (or the end), the name
  //     the text before " <", without enclosing double quotes;
  //   a text with "@": all of it is the address; any other text is the name.
  struct AddressParts {
    std::string_view name;
    std::string_view address;
  };
  static AddressParts splitAddress(std::string_view text);

 private:
  DriverContext context_;
  MailDriver& driver_;
  bool unreadablePacket_ = false;  // the reply packet is there but could not be unpacked
};

}  // namespace orv
