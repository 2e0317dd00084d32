// Orvandel - letters/AttachmentSaver.h
// The files that came with a letter, taken out of the reader: saved into
// the save directory under a name that is safe and names no file there yet,
// or piped to a command the user types.

#pragma once

#include <string>
#include <vector>

#include "drivers/MailDriver.h"
#include "screen/Action.h"

namespace orv {

class MailCore;
class ScreenHost;

class AttachmentSaver {
 public:
  // core and host must outlive the saver.
  AttachmentSaver(MailCore& core, ScreenHost& host);

  // Attachment k of the current letter: asks for the file name (offered:
  // its safe name, made free with ".1", ".2" ... where the save directory
  // has it) and writes it there; a name typed that is taken is made free
  // the same way, so no file is ever overwritten. What to tell: where it
  // was saved, or why it could not be.
  Action save(int k);
  // Attachment k of the current letter on the standard input of a command
  // the user types (run by sh as typed, the last one offered again); the
  // console waits for Enter after it.
  Action pipe(int k);

  // The first of name, name.1, name.2 ... that names nothing in dir (a path
  // name that begins with '/' is taken as it is).
  static std::string freeName(const std::string& dir, const std::string& name);

 private:
  // The bytes of attachment k of the current letter; false with *failure
  // set to the error to tell when there are none.
  bool data(int k, std::string* bytes, Action* failure);

  MailCore& core_;
  ScreenHost& host_;
  std::string command_;  // the command typed last
};

// The lines the viewer shows for the attachments whose text does not name
// them: "\n\n[Attachment: NAME, size]" for the first, "\n[Attachment: ...]"
// for each further one; empty when there are none.
std::string attachmentLines(const std::vector<Attachment>& attachments);

}  // namespace orv
