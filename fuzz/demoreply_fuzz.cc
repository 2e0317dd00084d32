// Orvandel - fuzz/demoreply_fuzz.cc
// The reply file of the Demo service (demo.drs in the reply directory),
// loaded when the Demo service opens; the replies are read and written
// back.

#include "fuzz/support/FuzzHome.h"
#include "mail/AreaSet.h"
#include "mail/MailCore.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Home& home = fuzz::Home::get();
  home.reset();
  if (!home.put(home.replyDir(), "demo.drs",
                std::string(reinterpret_cast<const char*>(data), size)))
    return 0;
  fuzz::guarded([&] {
    MailCore& core = home.core();
    if (!core.openDemo().ok()) return;
    (void)core.areas()->makeReplyPacket();
    fuzz::walkOpenService();
  });
  return 0;
}
