// Orvandel - fuzz/support/ReplyTarget.cc

#include "fuzz/support/ReplyTarget.h"

#include "config/Options.h"
#include "fuzz/support/FuzzHome.h"
#include "mail/AreaSet.h"
#include "mail/MailCore.h"

using namespace orv;

#ifndef ORV_FUZZ_UNPACK
#error "ORV_FUZZ_UNPACK must name the fuzzunpack program"
#endif

namespace fuzz {

// Stores the packet in join() form as MYBBS.PKT and the raw input as the reply file, then opens
// the packet by name. The unpack command is set after reset(), which would clear it, and before
// the opening. The reply packet is made before walkOpenService(), because that closes the service.
void runReplyTarget(const fuzzpackets::Files& packet, const std::string& replyName,
                    const uint8_t* data, size_t size) {
  Home& home = Home::get();
  home.reset();
  home.options().set(SLOT_UNKNOWN_UNCOMPRESS, ORV_FUZZ_UNPACK);
  std::string reply(reinterpret_cast<const char*>(data), size);
  if (!home.put(home.path("orvnd/down"), "MYBBS.PKT", fuzzinput::join(0, packet)) ||
      !home.put(home.replyDir(), replyName, reply))
    return;
  guarded([&] {
    MailCore& core = home.core();
    if (!core.openPacket("MYBBS.PKT").ok()) return;
    (void)core.areas()->allRepliesHaveArea();
    (void)core.areas()->makeReplyPacket();
    walkOpenService();
  });
}

}  // namespace fuzz
