// Orvandel - fuzz/jam_fuzz.cc
// A directory of JAM message bases (.jhr, .jdt, .jdx and .jlr files) opened
// and read through the mail core, its lastread records written back.

#include "config/Options.h"
#include "fuzz/support/FuzzHome.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Home& home = fuzz::Home::get();
  home.reset();
  fuzzinput::Input in = fuzzinput::split(data, size);
  home.options().set(SLOT_USER_NAME, "John Doe");
  home.options().set(SLOT_JAM_MSG_BASE, home.downwork());
  if (in.switches & 1) home.options().set(SLOT_PERSONAL_AREA, "Yes");
  if (in.switches & 2) home.options().set(SLOT_ADDRESS, "2:240/1.5");
  if (!home.put(home.downwork(), in.files)) return 0;
  fuzz::guarded([&] { fuzz::openAndWalk(home.downwork()); });
  return 0;
}
