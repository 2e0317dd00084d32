// Orvandel - fuzz/hudson_fuzz.cc
// A Hudson message base (msginfo, msgidx, msghdr, msgtxt, lastread and
// areas.bbs) opened and read through the mail core.

#include "config/Options.h"
#include "core/FileUtil.h"
#include "fuzz/support/FuzzHome.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Home& home = fuzz::Home::get();
  home.reset();
  fuzzinput::Input in = fuzzinput::split(data, size);
  if (in.switches & 1) home.options().set(SLOT_PERSONAL_AREA, "Yes");
  if (!(in.switches & 2))
    home.options().set(SLOT_AREAS_BBS, joinPath(home.downwork(), "areas.bbs"));
  if (!home.put(home.downwork(), in.files)) return 0;
  fuzz::guarded([&] { fuzz::openAndWalk(home.downwork()); });
  return 0;
}
