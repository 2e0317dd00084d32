// Orvandel - drivers/jam/JamBase.h
// Reading one area of a JAM message base, the files PATH.jhr, PATH.jdx,
// PATH.jdt and PATH.jlr: the messages its index lists that are there and
// not deleted, their headers and texts, and the user's lastread record.
// Each read takes what the files hold then, as a tosser may add to them at
// any time; the files a read opened stay open until closeFiles().

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Status.h"
#include "drivers/jam/JamFormat.h"

namespace orv {

namespace platform {
class SharedFile;
}

class JamBase {
 public:
  // One message of the index.
  struct Message {
    uint32_t number = 0;        // its message number (the index record + BaseMsgNum)
    uint32_t headerOffset = 0;  // of its header in .jhr
    uint32_t attribute = 0;     // its attributes when the base was read
    uint32_t indexCrc = 0;      // the recipient CRC of its index record
    uint32_t replyTo = 0;       // the message it answers: ReplyTo, else its place in a chain
  };

  // The area whose files are path + ".jhr" and so on (the extension in
  // lower or upper case).
  explicit JamBase(const std::string& path);
  ~JamBase();

  // Reads the base header and the index, and the fixed header of every
  // message the index lists; eachRecipient, when set, is called with the
  // recipient name of every message kept. A base without .jhr is an area no
  // message came to yet: OK, missing() true, no messages. Otherwise why the
  // base cannot be read, naming the file.
  Status read(const std::function<void(const Message&, const std::string& to)>& eachRecipient);

  bool missing() const { return missing_; }
  const std::string& path() const { return path_; }
  // The file of the base with that extension (".jhr"), as it is named.
  std::string file(const char* extension) const;
  const JamBaseHeader& header() const { return header_; }
  // The messages in index order, deleted ones left out.
  const std::vector<Message>& messages() const { return messages_; }
  // Index records that point nowhere the .jhr holds, or at no header: the
  // cut messages read() left out.
  int damagedCount() const { return damaged_; }
  // True when any message kept is a netmail (MSG_TYPENET).
  bool hasNetmail() const { return netmail_; }

  // The header (fixed part and subfields) of message m as the file holds
  // it now; false when it cannot be read. jhr, when given, is the whole
  // .jhr read by readHeaders, else the file is read.
  bool readHeader(const Message& m, JamHeader* header, std::vector<JamSubfield>* subfields,
                  const std::string* jhr = nullptr) const;
  // The whole .jhr, for reading many headers with one read; false when it
  // cannot be read.
  bool readHeaders(std::string* jhr) const;
  // The text a header names, from .jdt; false when the file is shorter.
  bool readText(const JamHeader& header, std::string* text) const;

  // The lastread record of the user whose name has CRC userCrc; none when
  // .jlr has none.
  std::optional<JamLastRead> lastRead(uint32_t userCrc) const;
  // Closes what readHeader and readText opened.
  void closeFiles() const;

 private:
  std::string findFile(const char* extension) const;
  // Fills in the replyTo of answers that only their reply chain names.
  void linkChains(const std::string& jhr);
  // The open .jhr or .jdt; nullptr when it cannot be opened.
  platform::SharedFile* open(std::unique_ptr<platform::SharedFile>& file,
                             const char* extension) const;

  std::string path_;
  mutable std::map<std::string, std::string> names_;  // by extension, as file() found them
  mutable std::unique_ptr<platform::SharedFile> jhr_, jdt_;
  bool missing_ = false;
  JamBaseHeader header_;
  std::vector<Message> messages_;
  int damaged_ = 0;
  bool netmail_ = false;
};

}  // namespace orv
