// Orvandel - fuzz/qwkreply_fuzz.cc
// A QWK reply packet (MYBBS.rep holding MYBBS.msg) read back beside its
// packet.

#include "fuzz/support/ReplyTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzpackets::Files packet = fuzzpackets::qwkPacket(0);
  fuzz::runReplyTarget(packet, "MYBBS.rep", data, size);
  return 0;
}
