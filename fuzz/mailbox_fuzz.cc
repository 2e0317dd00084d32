// Orvandel - fuzz/mailbox_fuzz.cc
// A Unix mailbox file opened and read through the mail core.

#include "config/Config.h"
#include "core/FileUtil.h"
#include "fuzz/support/FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Home& home = fuzz::Home::get();
  home.reset();
  std::string box = joinPath(home.downwork(), "mbox");
  home.config().set(SLOT_UNIX_MAIL, box);
  if (size > 0 && (data[0] & 1)) home.config().set(SLOT_USER_NAME, "john@example.org");
  if (!home.put(home.downwork(), "mbox", std::string(reinterpret_cast<const char*>(data), size)))
    return 0;
  fuzz::guarded([&] { fuzz::openAndWalk(box, true); });
  return 0;
}
