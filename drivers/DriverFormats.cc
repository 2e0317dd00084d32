// Orvandel - drivers/DriverFormats.cc
// The service formats in the order detection tries them. To add a format,
// put its row at its place below; DriverSet, the mail core and orvdump need
// nothing else.

#include "drivers/DriverFormats.h"

#include "core/Session.h"

#include "config/Options.h"
#include "core/FileUtil.h"
#include "drivers/DirListing.h"
#include "drivers/DriverSet.h"
#include "drivers/bluewave/BlueWaveDriver.h"
#include "drivers/bluewave/BlueWaveReplyDriver.h"
#include "drivers/demo/DemoDriver.h"
#include "drivers/demo/DemoReplyDriver.h"
#include "drivers/hudson/HudsonDriver.h"
#include "drivers/jam/JamDriver.h"
#include "drivers/jam/JamReplyDriver.h"
#include "drivers/qwk/QwkDriver.h"
#include "drivers/qwk/QwkReplyDriver.h"
#include "drivers/unixmail/UnixMailDriver.h"

namespace orv {

// Recognizes the format of a service by the files in its directory, and lists the formats with
// their detectors, driver makers and flags. The detectors search the one listing of the context
// and so move its selection; a caller must not count on the selection staying put across them. The
// demo test depends on this: find() selects demo.pkt, and size() then reads that same entry, which
// must be empty.
bool detectDemo(const DriverContext& context) {
  DirListing& listing = *context.listing;
  return listing.find("demo.pkt") && listing.size() == 0;
}

bool detectBlueWave(const DriverContext& context) {
  // One name with this ending is enough; its contents are not looked at.
  return context.listing->find(".inf") != nullptr;
}

bool detectQwk(const DriverContext& context) {
  DirListing& listing = *context.listing;
  // Each find() starts again from the first entry, so the two files may stand in either order.
  return listing.find("control.dat") && listing.find("messages.dat");
}

bool detectHudson(const DriverContext& context) {
  DirListing& listing = *context.listing;
  for (const char* name : {"msginfo.bbs", "msgidx.bbs", "msghdr.bbs", "msgtxt.bbs"})
    if (!listing.find(name)) return false;
  return true;
}

bool detectJam(const DriverContext& context) { return JamDriver::detect(context); }

bool detectUnixMail(const DriverContext& context) {
  DirListing& listing = *context.listing;
  // The mailbox being opened, else the one the option names.
  const std::optional<std::string>& option = context.options.unixMail;
  const std::string& mailbox = !context.session.mailbox.empty() ? context.session.mailbox
                               : option                         ? *option
                                                                : context.session.mailbox;
  if (mailbox.empty()) return false;
  std::string name = UnixMailDriver::folderName(mailbox);
  return !name.empty() && listing.find(name) != nullptr;
}

const std::vector<DriverFormat>& driverFormats() {
  static const std::vector<DriverFormat> formats = {
      // First: it goes by the directory the options name, never by the
      // names of the files a packet may hold.
      {"JAM", detectJam, makeReader<JamDriver>, makeReply<JamReplyDriver, JamDriver>,
       FORMAT_MARKS_PERSONAL | FORMAT_PRIVATE_REPLIES | FORMAT_TEAR_LINE},
      {"Demo", detectDemo, makeReader<DemoDriver>, makeReply<DemoReplyDriver, DemoDriver>,
       FORMAT_MARKS_PERSONAL | FORMAT_TEAR_LINE},
      {"Blue Wave", detectBlueWave, makeReader<BlueWaveDriver>,
       makeReply<BlueWaveReplyDriver, BlueWaveDriver>, FORMAT_MARKS_PERSONAL},

      {"QWK", detectQwk, makeReader<QwkDriver>, makeReply<QwkReplyDriver, QwkDriver>,
       FORMAT_PRIVATE_REPLIES | FORMAT_TEAR_LINE},

      {"Hudson", detectHudson, makeReader<HudsonDriver>, nullptr, FORMAT_MARKS_PERSONAL},
      {"Unix Mail", detectUnixMail, makeReader<UnixMailDriver>, nullptr, 0},

  };
  return formats;
}

}  // namespace orv
