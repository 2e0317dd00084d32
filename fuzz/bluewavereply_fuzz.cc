// Orvandel - fuzz/bluewavereply_fuzz.cc
// A Blue Wave reply packet (MYBBS.new holding .upl, .upi, .net and the text
// files) read back beside its packet.

#include "fuzz/support/ReplyTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzpackets::Files packet = fuzzpackets::blueWavePacket(0);
  fuzz::runReplyTarget(packet, "MYBBS.new", data, size);
  return 0;
}
