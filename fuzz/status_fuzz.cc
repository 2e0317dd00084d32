// Orvandel - fuzz/status_fuzz.cc
// The letter status file (BBSID.xti) carried in a packet: read when the
// packet opens, used by every letter, written back when it closes.

#include "config/Options.h"
#include "fuzz/support/FuzzHome.h"
#include "fuzz/support/FuzzPackets.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzpackets::Files qwk = fuzzpackets::qwkPacket(0);
  static const fuzzpackets::Files bw = fuzzpackets::blueWavePacket(0);
  static const fuzzpackets::Files hudson = fuzzpackets::hudsonBase(0);
  fuzz::Home& home = fuzz::Home::get();
  home.reset();
  std::string xti(reinterpret_cast<const char*>(data), size);
  unsigned which = size > 0 ? data[0] % 3 : 0;
  if (size > 0 && (data[0] & 4)) home.options().set(SLOT_PERSONAL_AREA, "Yes");
  const fuzzpackets::Files& packet = which == 0 ? qwk : which == 1 ? bw : hudson;
  if (!home.put(home.downwork(), packet) || !home.put(home.downwork(), "MYBBS.XTI", xti)) return 0;
  fuzz::guarded([&] { fuzz::openAndWalk(home.downwork()); });
  return 0;
}
