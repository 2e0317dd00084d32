// Orvandel - fuzz/coll_fuzz.cc
// An information file of the inf directory: its header queries, and the
// reply manager reopening it (the collection container extracted into the
// work directory and opened like a packet).

#include "drivers/Unpacker.h"
#include "fuzz/support/FuzzHome.h"
#include "mail/MailCore.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Home& home = fuzz::Home::get();
  home.reset();
  if (!home.put(home.infDir(), "MYBBS.inf", std::string(reinterpret_cast<const char*>(data), size)))
    return 0;
  fuzz::guarded([&] {
    MailCore& core = home.core();
    Unpacker& u = core.unpacker();
    if (!u.isInfoFile("MYBBS.inf")) return;
    (void)u.infoBbsName("MYBBS.inf");
    (void)u.infoReplyExtension("MYBBS.inf");
    (void)u.infoTime("MYBBS.inf");
    if (core.openReply("MYBBS.inf").ok()) fuzz::walkOpenService();
  });
  return 0;
}
