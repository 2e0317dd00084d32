// Orvandel - drivers/jam/JamWriter.h
// Changing one area of a JAM message base the way JAM-001 asks, so that a
// tosser working on it at the same time waits or is waited for, and a
// crash at any point leaves the base readable: the first byte of .jhr is
// locked for the whole change; a new message's text is appended to .jdt,
// then its header to .jhr, then its index record to .jdx, each on the disk
// before the next, and only then the base header's counters and ModCounter
// are raised. A step that fails cuts the files back to what they were.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Status.h"
#include "drivers/jam/JamFormat.h"

namespace orv {

namespace platform {
class SharedFile;
}

class JamWriter {
 public:
  // How long a lock is waited for before the base counts as in use, in
  // milliseconds: five seconds unless a test sets it shorter.
  static int& lockWaitMillis();

  // The area whose files are path + ".jhr" and so on; jhr, jdt, jdx and
  // jlr are the names the files have (JamBase::file), or the lower-case
  // ones for a base that is not there yet.
  JamWriter(const std::string& path, const std::string& jhr, const std::string& jdt,
            const std::string& jdx, const std::string& jlr);
  // Gives the lock up.
  ~JamWriter();
  JamWriter(const JamWriter&) = delete;
  JamWriter& operator=(const JamWriter&) = delete;

  // Opens the files and takes the lock, waiting up to lockWaitMillis. With
  // create, a base that is not there is made (its base header, empty
  // .jdt, .jdx and .jlr). "The JAM base NAME is in use by another
  // program" (Refused) when the lock was not got; a base header that is
  // damaged, or files that cannot be opened, said with the file's name.
  Status begin(bool create);
  // Gives the lock up and closes the files (the destructor does the same).
  void end();

  // The number the next appended message gets.
  uint32_t nextNumber() const;
  // Appends a message: header (its offset, txtLen, messageNumber and
  // subfieldLen are set here), subfields, text (as .jdt holds it) and the
  // index record with indexCrc. Its number in *number.
  Status append(JamHeader header, const std::vector<JamSubfield>& subfields,
                const std::string& text, uint32_t indexCrc, uint32_t* number);
  // Makes message reply an answer of message answered: answered's
  // Reply1st, or the ReplyNext of the last answer in its chain. Nothing
  // when answered is not there.
  Status linkReply(uint32_t answered, uint32_t reply);
  // Sets MSG_DELETED on message number (one of the user's, written before
  // in this session) and counts it out of the active messages.
  Status markDeleted(uint32_t number);
  // Stores the lastread record of the user of record.userCrc: over the
  // user's record in .jlr, else appended.
  Status writeLastRead(const JamLastRead& record);
  // The fixed header of message number, as the base holds it now; false
  // when there is no such message.
  bool header(uint32_t number, JamHeader* out, uint32_t* offset);

 private:
  Status failed(const platform::SharedFile& file);
  Status raiseCounters(int activeChange);

  std::string path_;
  std::string jhrName_, jdtName_, jdxName_, jlrName_;
  std::unique_ptr<platform::SharedFile> jhr_, jdt_, jdx_;
  JamBaseHeader base_;
  uint32_t records_ = 0;  // index records in .jdx
};

// Appends line (and a line end) to the scan list file (echomail.jam,
// netmail.jam) unless one of its lines is line already; the file is made
// when missing. False, with the system's reason, when it cannot be written.
bool addScanListLine(const std::string& file, const std::string& line, std::string* reason);

}  // namespace orv
