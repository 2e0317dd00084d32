// Format detection from the listing of the service's directory.

#include "drivers/DriverSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Config.h"
#include "drivers/DirListing.h"
#include "drivers/DriverFormats.h"
#include "drivers/ReplyDriver.h"
#include "mail/MailCore.h"
#include "tests/support/CoreHome.h"

using namespace orv;

namespace {

// Checks how a service is recognised from the files in its directory and what the core then sets
// up for it. The detection tests fill a fresh directory, list it and hand the listing to a detect
// function inside a DriverContext, so no packet is unpacked. Another test opens such a directory
// through the core and looks at the drivers and areas that follow, and the last one compares the
// table of formats with a fixed order.
struct Files {
  std::vector<std::pair<std::string, std::string>> entries;
};

namespace {

// What a detection test is given: the core's context on listing.
DriverContext contextOn(CoreHome& home, DirListing& listing) {
  // The context holds a bare pointer to listing, so the caller must keep the listing alive for as
  // long as the context is used.
  DriverContext context = home.core().driverContext(0);
  context.listing = &listing;
  return context;
}

}  // namespace

TEST(DriverDetection, EachTestOnItsFiles) {
  struct {
    const char* what;
    Files files;
    bool (*detect)(const DriverContext&);
    bool found;
  } cases[] = {
      {"empty demo.pkt", {{{"DEMO.PKT", ""}}}, detectDemo, true},
      {"demo.pkt with a byte", {{{"demo.pkt", "x"}}}, detectDemo, false},
      {"no demo.pkt", {{{"demo.xti", ""}}}, detectDemo, false},
      {"an .inf file", {{{"MYBBS.INF", "x"}}}, detectBlueWave, true},
      {"a name that only ends in inf", {{{"readme.tinf", "x"}}}, detectBlueWave, false},
      {"both QWK files", {{{"CONTROL.DAT", "x"}, {"messages.dat", "x"}}}, detectQwk, true},
      {"control.dat alone", {{{"control.dat", "x"}}}, detectQwk, false},
      {"four Hudson files",
       {{{"MSGINFO.BBS", ""}, {"msgidx.bbs", ""}, {"msghdr.bbs", ""}, {"msgtxt.bbs", ""}}},
       detectHudson,
       true},
      {"three Hudson files",
       {{{"msginfo.bbs", ""}, {"msgidx.bbs", ""}, {"msghdr.bbs", ""}}},
       detectHudson,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new home for each case keeps the files of one from counting in the next: three Hudson
    // files put beside the four of the case before would still be detected.
    CoreHome home;
    home.makeDir("svc");
    for (const auto& f : c.files.entries) home.put("svc/" + f.first, f.second);
    DirListing listing(home.path("svc"));
    EXPECT_EQ(c.detect(contextOn(home, listing)), c.found);
  }
}

TEST(DriverDetection, UnixMailNeedsTheOptionAndItsFile) {
  CoreHome home;
  home.makeDir("svc");
  home.put("svc/Mailbox", "From x\n");
  DirListing listing(home.path("svc"));
  EXPECT_FALSE(detectUnixMail(contextOn(home, listing)));
  // Only the option changes from here on. The file Mailbox answers to a path ending in mailbox, in
  // another letter case, and not to one ending in other.
  home.options().set(SLOT_UNIX_MAIL, "/var/mail/mailbox");
  EXPECT_TRUE(detectUnixMail(contextOn(home, listing)));
  home.options().set(SLOT_UNIX_MAIL, "/var/mail/other");
  EXPECT_FALSE(detectUnixMail(contextOn(home, listing)));
}

TEST(DriverDetection, TheDemoPacketWinsOverLaterFormats) {
  CoreHome home;
  home.makeDir("svc");
  home.put("svc/demo.pkt", "");
  home.put("svc/MYBBS.INF", "blue wave");
  home.put("svc/control.dat", "qwk");
  home.put("svc/messages.dat", "qwk");
  ASSERT_TRUE(home.core().openFile(home.path("svc"), false).ok());
  DriverSet& drivers = *home.core().drivers();
  EXPECT_STREQ(drivers.formatName(), "Demo");
  EXPECT_EQ(drivers.driverCount(), 2);
  // The reply driver holds area 0, so the areas of the packet itself start at 1.
  EXPECT_EQ(drivers.driverForArea(0), static_cast<MailDriver*>(drivers.replyDriver()));
  EXPECT_EQ(drivers.driverForArea(1), drivers.readingDriver());
  EXPECT_EQ(drivers.firstArea(REPLY_DRIVER), 0);
  EXPECT_EQ(drivers.firstArea(READING_DRIVER), 1);
  EXPECT_NE(drivers.statusStoreOf(drivers.replyDriver()),
            drivers.statusStoreOf(drivers.readingDriver()));
  EXPECT_TRUE(drivers.marksPersonal());
  EXPECT_FALSE(drivers.privateReplies());
  EXPECT_TRUE(drivers.tearLines());
}

TEST(DriverDetection, FormatsAreTriedInTheirOrder) {
  // JAM goes by the directory the options name, so it may come first.
  const char* order[] = {"JAM", "Demo", "Blue Wave", "QWK", "Hudson", "Unix Mail"};
  size_t next = 0;
  // The search through order never goes back, and names the table lacks are passed over. Were QWK
  // listed before Blue Wave, next would stop at 3 for QWK, then run on to 6 for Blue Wave and
  // fail.
  for (const DriverFormat& format : driverFormats()) {
    while (next < 6 && std::string(order[next]) != format.name) ++next;
    EXPECT_LT(next, 6u) << format.name << " is out of order";
  }
}

}  // namespace
