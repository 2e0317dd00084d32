// The rescue at a fatal end saves what the mail core counts as unsaved:
// into the reply packet, into the rescue folder when that cannot be done,
// and nothing when every reply is saved already.

#include "app/ReplyRescue.h"

#include <gtest/gtest.h>

#include <string>

#include "config/Config.h"
#include "config/OptionTable.h"
#include "config/Options.h"
#include "core/FileUtil.h"
#include "mail/AreaSet.h"
#include "mail/MailCore.h"
#include "tests/support/Archiver.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/JamArea.h"
#include "tests/support/QwkPacket.h"

using namespace orv;

namespace {

TEST(ReplyRescue, SavesWhatTheCoreCountsAsUnsaved) {
  if (!orvtest::Archiver::available(orvtest::ArchiveKind::Zip)) GTEST_SKIP() << "no zip";
  enum class Before { Saved, Unsaved, UnsavedSharedHome };
  struct {
    const char* what;
    Before before;
    RescueOutcome::Kind kind;
    std::string where;  // below the home
  } cases[] = {
      {"the reply packet written", Before::Saved, RescueOutcome::Nothing, ""},
      {"a reply not written", Before::Unsaved, RescueOutcome::Saved, "orvnd/up/MYBBS.rep"},
      {"in a shared home", Before::UnsavedSharedHome, RescueOutcome::Kept, "orvnd/rescued"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CoreHome home;
    orvtest::QwkPacket p;
    p.conference(1, "General");
    p.letter(1, "ALICE", "ALL", "Hello", "Hello all.\n");
    ASSERT_TRUE(orvtest::Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(),
                                               orvtest::ArchiveKind::Zip,
                                               home.path("orvnd/down/MYBBS.QWK"))
                    .ok());
    home.core().setHomeWritable(c.before != Before::UnsavedSharedHome);
    ASSERT_TRUE(home.core().openPacket("MYBBS.QWK").ok());
    AreaSet& areas = *home.core().areas();
    const std::string text = home.put("work/1.001", "My answer.\n");
    areas.addReply(PendingLetter{home.core().areaNamed("General"),
                                 "JOHN DOE",
                                 "ALICE",
                                 "Re: Hello",
                                 0,
                                 0,
                                 false,
                                 {},
                                 text},
                   11);
    if (c.before == Before::Saved) {
      ASSERT_TRUE(areas.makeReplyPacket().ok());
    }

    const RescueOutcome outcome = rescueReplies(home.core());
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.where, c.where.empty() ? "" : home.path(c.where));
    if (c.kind != RescueOutcome::Nothing) {
      EXPECT_TRUE(orvtest::exists(outcome.where));
    }
  }
}

// A message base takes the replies itself: the rescue names the base.
TEST(ReplyRescue, RepliesOfAJamBaseGoIntoTheBase) {
  CoreHome home;
  orvtest::JamArea general;
  general.message("Alice", "All", "Hello", "Hello all.\n");
  home.makeDir("jam");
  std::string error;
  ASSERT_TRUE(orvtest::JamAreaBuilder(general).files("general").writeTo(home.path("jam"), &error))
      << error;
  Options& o = home.options();
  o.set(SLOT_USER_NAME, "John Doe");
  o.set(SLOT_ADDRESS, "2:240/1.5");
  o.set(SLOT_JAM_MSG_BASE, home.path("jam"));
  ASSERT_TRUE(home.core().openFile(home.path("jam"), false).ok());
  const std::string jdt = home.read("jam/general.jdt");
  const std::string text = home.put("work/1.001", "My answer.\n");
  home.core().areas()->addReply(PendingLetter{home.core().areaNamed("general"),
                                              "John Doe",
                                              "Alice",
                                              "Re: Hello",
                                              0,
                                              0,
                                              false,
                                              {},
                                              text},
                                11);

  const RescueOutcome outcome = rescueReplies(home.core());
  EXPECT_EQ(outcome.kind, RescueOutcome::Saved);
  EXPECT_EQ(outcome.where, home.path("jam"));
  EXPECT_NE(home.read("jam/general.jdt"), jdt) << "the answer is in the base";
}

}  // namespace
