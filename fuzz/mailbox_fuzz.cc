// Orvandel - fuzz/mailbox_fuzz.cc
// A Unix mailbox file opened and read through the mail core, sometimes with
// a status file of the reader's own beside it.

#include "config/Options.h"
#include "core/FileUtil.h"
#include "fuzz/support/FuzzHome.h"
#include "platform/Files.h"
#include "status/LetterStatusFile.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Home& home = fuzz::Home::get();
  home.reset();
  std::string box = joinPath(home.downwork(), "mbox");
  home.options().set(SLOT_UNIX_MAIL, box);
  if (size > 0 && (data[0] & 1)) home.options().set(SLOT_USER_NAME, "john@example.org");
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!home.put(home.downwork(), "mbox", bytes)) return 0;
  // The reader's own status file of the mailbox, made from the same bytes.
  if (size > 0 && (data[0] & 2)) {
    LetterStatusFile status(home.options().inf, box);
    std::string text = "Orvandel letter status 1\n" + *platform::canonicalPath(box) + "\n" + bytes;
    home.put(home.options().inf, splitPath(status.path(), true), text);
  }
  fuzz::guarded([&] { fuzz::openAndWalk(box, true); });
  return 0;
}
