// The rescue at a fatal end saves what the mail core counts as unsaved:
// into the reply packet, into the rescue folder when that cannot be done,
// and nothing when every reply is saved already.

#include "app/ReplyRescue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "config/Config.h"
#include "config/OptionTable.h"
#include "config/Options.h"
#include "core/FileUtil.h"
#include "core/RescueList.h"
#include "mail/AreaSet.h"
#include "mail/MailCore.h"
#include "platform/Environment.h"
#include "tests/support/Archiver.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/JamArea.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SmallFilesystem.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

// Puts unsaved replies into a mail core, calls rescueReplies and checks the kind of outcome, the
// place it names and what lies there afterwards. Replies are added to an open packet or message
// base with their texts in work files; the obstacle is a home marked not writable, a text that has
// vanished, or a rescue folder that is full or unusable. The expected order of places is the reply
// packet or base, then orvnd/rescued in the home, then a spare folder under TMPDIR. Later tests
// also read the rescued replies back with rescuedReplies and addRescuedReplies.
TEST(ReplyRescue, SavesWhatTheCoreCountsAsUnsaved) {
  if (!orvtest::Archiver::available(orvtest::ArchiveKind::Zip)) GTEST_SKIP() << "no zip";
  enum class Before { Saved, Unsaved, UnsavedSharedHome };
  // The three rows cover the outcomes in turn: nothing to do, saved in the normal reply packet,
  // and kept in the rescue folder because the home may not be written.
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
    // A new home for each row keeps the replies and rescue folders of one case out of the next.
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
    // The reply refers to its text by path, so the work file has to exist when the reply is saved
    // or rescued. The last argument, 11, is the length of the text with its newline.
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
    // Writing the packet first leaves the core with no unsaved reply, which is what makes the
    // rescue answer Nothing.
    if (c.before == Before::Saved) {
      ASSERT_TRUE(areas.makeReplyPacket().ok());
    }

    const RescueOutcome outcome = rescueReplies(home.core());
    EXPECT_EQ(outcome.kind, c.kind);
    // An empty where in the table means that the outcome must name no place at all, not the home
    // itself.
    EXPECT_EQ(outcome.where, c.where.empty() ? "" : home.path(c.where));
    if (c.kind != RescueOutcome::Nothing) {
      EXPECT_TRUE(orvtest::exists(outcome.where));
    }
  }
}

// A message base takes the replies itself: the rescue names the base.
TEST(ReplyRescue, RepliesOfAJamBaseGoIntoTheBase) {
  // No archiver is needed here, so unlike the packet tests this one has no skip.
  CoreHome home;
  orvtest::JamArea general;
  general.message("Alice", "All", "Hello", "Hello all.\n");
  home.makeDir("jam");
  std::string error;
  ASSERT_TRUE(orvtest::JamAreaBuilder(general).files("general").writeTo(home.path("jam"), &error))
      << error;
  // The name, the address and the base directory are set before openFile, so that they are in
  // place when the base is opened and the reply is stored.
  Options& o = home.options();
  o.set(SLOT_USER_NAME, "John Doe");
  o.set(SLOT_ADDRESS, "2:240/1.5");
  o.set(SLOT_JAM_MSG_BASE, home.path("jam"));
  ASSERT_TRUE(home.core().openFile(home.path("jam"), false).ok());
  // The text file of the base is read before the reply is added, for comparison after the rescue.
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
  // The place named is the directory of the base, not the file of the area that took the reply.
  EXPECT_EQ(outcome.where, home.path("jam"));
  EXPECT_NE(home.read("jam/general.jdt"), jdt) << "the answer is in the base";
}

// A home with a QWK packet open and the given replies written in it, in a
// home another reader holds (so the rescue goes to the rescue folders).
class RescueFolders : public testing::Test {
 protected:
  // Only the packet is prepared here, and TMPDIR is pointed at tmp so that the spare folder lands
  // in a directory of the test. A test may still lay out its rescue folder before it opens the
  // packet with openWithReplies.
  void SetUp() override {
    if (!orvtest::Archiver::available(orvtest::ArchiveKind::Zip)) GTEST_SKIP() << "no zip";
    env.set("TMPDIR", tmp.path());
    orvtest::QwkPacket p;
    p.conference(1, "General");
    p.letter(1, "ALICE", "ALL", "Hello", "Hello all.\n");
    ASSERT_TRUE(orvtest::Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(),
                                               orvtest::ArchiveKind::Zip,
                                               home.path("orvnd/down/MYBBS.QWK"))
                    .ok());
  }
  // Writes the texts to work/1.001, work/1.002 and so on and adds one reply for each, with the
  // same number in its subject. The home is marked not writable only at the end, after the packet
  // is open and the replies are in; a test that wants the normal save must turn it on again.
  void openWithReplies(const std::vector<std::string>& texts) {
    ASSERT_TRUE(home.core().openPacket("MYBBS.QWK").ok());
    AreaSet& areas = *home.core().areas();
    int n = 0;
    for (const std::string& text : texts) {
      const std::string path = home.path("work/1.00" + std::to_string(++n));
      ASSERT_TRUE(orvtest::writeWhole(path, text));
      areas.addReply(PendingLetter{home.core().areaNamed("General"),
                                   "JOHN DOE",
                                   "ALICE",
                                   "Re: Hello " + std::to_string(n),
                                   0,
                                   0,
                                   false,
                                   {},
                                   path},
                     static_cast<long>(text.size()));
    }
    home.core().setHomeWritable(false);
  }
  // The folder the rescue is expected to fall back to: it lies in TMPDIR and carries the user's
  // name.
  std::string spare() const { return tmp.file("orvandel-rescue-" + platform::userName()); }
  // Gives the subjects in the order of the rescue list. A list that cannot be read gives an empty
  // result, so a comparison with expected subjects then fails instead of passing unnoticed.
  std::vector<std::string> subjectsIn(const std::string& folder) const {
    std::string text;
    std::vector<std::string> out;
    if (!readWholeFile(folder + "/replies.lst", &text)) return out;
    for (const RescuedReply& r : parseRescueList(text)) out.push_back(r.subject);
    return out;
  }

  // Members are destroyed in reverse order: home goes first, then env, then tmp, so the directory
  // TMPDIR names outlasts both of them.
  TempDir tmp;
  orvtest::ScopedEnv env;
  CoreHome home;
};

TEST_F(RescueFolders, AMissingTextIsNamedAndTheOthersAreKept) {
  openWithReplies({"First.\n", "Second.\n", "Third.\n"});
  // The text goes only after the reply was added, so the core still counts three unsaved replies
  // when the rescue starts.
  orvtest::removeAll(home.path("work/1.002"));
  const RescueOutcome outcome = rescueReplies(home.core());
  EXPECT_EQ(outcome.kind, RescueOutcome::Kept);
  EXPECT_EQ(outcome.where, home.path("orvnd/rescued"));
  EXPECT_EQ(outcome.lost,
            std::vector<std::string>{home.path("work/1.002") + ": No such file or directory"});
  EXPECT_EQ(subjectsIn(outcome.where), (std::vector<std::string>{"Re: Hello 1", "Re: Hello 3"}));
  // Rescued texts are numbered by what was kept, not by reply: with the second one missing, the
  // third reply becomes R0002.txt.
  EXPECT_EQ(home.read("orvnd/rescued/R0002.txt"), "Third.\n");
}

TEST_F(RescueFolders, SavingNamesTheMissingReplyText) {
  openWithReplies({"First.\n", "Second.\n"});
  // Undoes the last step of openWithReplies, so that makeReplyPacket fails on the missing text and
  // not on a home it may not write.
  home.core().setHomeWritable(true);
  orvtest::removeAll(home.path("work/1.002"));
  const Status saved = home.core().areas()->makeReplyPacket();
  EXPECT_EQ(saved.message(), "Unable to save new replies! (No such file or directory: " +
                                 home.path("work/1.002") + ")");
}

TEST_F(RescueFolders, AFullHomeSendsTheTextsToThePrivateSpareFolder) {
  const std::string rescued = home.makeDir("orvnd/rescued");
  // Only the rescue folder lies on the small file system; the work files and the packet stay
  // outside it and are not affected when it fills up.
  SmallFilesystem fs(rescued, 64);
  if (!fs.mounted()) GTEST_SKIP() << "cannot mount a small file system (needs root)";
  openWithReplies({"My answer.\n", "Another.\n"});
  // Filling comes last, just before the rescue, so the folder exists and can be opened but has no
  // room for the texts.
  fs.fill();
  const RescueOutcome outcome = rescueReplies(home.core());
  EXPECT_EQ(outcome.kind, RescueOutcome::Kept);
  EXPECT_EQ(outcome.where, spare());
  EXPECT_TRUE(outcome.lost.empty());
  // Only the filler is left, so the failed attempt has removed whatever it began to write before
  // it turned to the spare folder.
  EXPECT_EQ(orvtest::sortedNames(rescued), std::vector<std::string>{"filler"})
      << "no text cut short";
  struct stat st;
  ASSERT_EQ(::lstat(spare().c_str(), &st), 0);
  // The spare folder lies in a shared temporary directory, so the letters in it must be open to
  // their owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(subjectsIn(spare()), (std::vector<std::string>{"Re: Hello 1", "Re: Hello 2"}));

  // The next start finds them there and adds them back.
  home.core().close();
  const std::vector<KeptReply> kept = rescuedReplies(home.options());
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].folder, spare());
  // The home was marked not writable for the rescue; it is made writable again before the packet
  // is reopened to take the replies back.
  home.core().setHomeWritable(true);
  ASSERT_TRUE(home.core().openPacket("MYBBS.QWK").ok());
  EXPECT_EQ(addRescuedReplies(home.core()), 2);
  // Once both replies are back in the core, the emptied spare folder is removed too.
  EXPECT_FALSE(orvtest::exists(spare()));
}

TEST_F(RescueFolders, ASpareFolderSomebodyElseMadeIsNotUsed) {
  const std::string rescued = home.makeDir("orvnd/rescued");
  SmallFilesystem fs(rescued, 64);
  if (!fs.mounted()) GTEST_SKIP() << "cannot mount a small file system (needs root)";
  ASSERT_EQ(::mkdir(spare().c_str(), 0777), 0);
  // mkdir applies the umask, so 0777 could come out as 0755; chmod sets the mode exactly. The
  // folder belongs to the user running the test, so the open mode is what makes it unacceptable.
  ASSERT_EQ(::chmod(spare().c_str(), 0777), 0);
  openWithReplies({"My answer.\n"});
  fs.fill();
  const RescueOutcome outcome = rescueReplies(home.core());
  // With the home folder full and the spare one refused there is no place left, and the one reply
  // is reported as lost together with the reason.
  EXPECT_EQ(outcome.kind, RescueOutcome::Failed);
  ASSERT_EQ(outcome.lost.size(), 1u);
  EXPECT_NE(outcome.lost[0].find(spare() + ": not a private directory of this user"),
            std::string::npos)
      << outcome.lost[0];
  EXPECT_TRUE(orvtest::sortedNames(spare()).empty());
  // Nor is what somebody else put there offered.
  ASSERT_TRUE(orvtest::writeWhole(spare() + "/replies.lst",
                                  "reply MYBBS.rep\narea 1\ntext R0001.txt\nend\n"));
  // The list just written is well formed, so it is the folder that keeps it from being offered,
  // not its content.
  EXPECT_TRUE(rescuedReplies(home.options()).empty());
}

TEST_F(RescueFolders, AHugeRescuedTextIsRefusedWithItsSizeOnce) {
  home.makeDir("orvnd/rescued");
  home.put("orvnd/rescued/replies.lst",
           "reply MYBBS.rep\nareaname General\nsubject Huge\ntext R0001.txt\nend\n"
           "reply MYBBS.rep\nareaname General\nsubject Small\ntext R0002.txt\nend\n");
  const std::string huge = home.put("orvnd/rescued/R0001.txt", "");
  // truncate needs an existing file, hence the empty one above. One byte over the limit is the
  // smallest size that must be refused.
  ASSERT_EQ(::truncate(huge.c_str(), kRescuedTextLimit + 1), 0);  // sparse
  home.put("orvnd/rescued/R0002.txt", "Small.\n");
  ASSERT_TRUE(home.core().openPacket("MYBBS.QWK").ok());
  std::vector<std::string> problems;
  // The refused text does not stop the run: the small reply after it in the list is still added
  // and is the one counted.
  EXPECT_EQ(addRescuedReplies(home.core(), &problems), 1);
  EXPECT_EQ(problems,
            std::vector<std::string>{huge + " is too large (" +
                                     std::to_string(kRescuedTextLimit + 1) + " bytes, at most " +
                                     std::to_string(kRescuedTextLimit) + "): left alone."});
  // Refusing means leaving the text on disk, where the user can still get at it by the path in the
  // message.
  EXPECT_TRUE(orvtest::exists(huge));
  // Once: the list no longer offers it.
  EXPECT_TRUE(rescuedReplies(home.options()).empty());
  home.core().close();
  // Reopening starts with a new set of areas, so a repeated offer or message would have to come
  // from the rescue folder.
  ASSERT_TRUE(home.core().openPacket("MYBBS.QWK").ok());
  problems.clear();
  EXPECT_EQ(addRescuedReplies(home.core(), &problems), 0);
  EXPECT_TRUE(problems.empty());
}

TEST_F(RescueFolders, ARescueListThatIsNoFileIsToldAndLeftAlone) {
  home.makeDir("orvnd/rescued");
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
  // open of the list would hang the test.
  ASSERT_EQ(::mkfifo(home.path("orvnd/rescued/replies.lst").c_str(), 0600), 0);
  std::vector<std::string> problems;
  EXPECT_TRUE(rescuedReplies(home.options(), &problems).empty());
  EXPECT_EQ(problems, std::vector<std::string>{home.path("orvnd/rescued/replies.lst") +
                                               " is not a regular file: left alone."});
  // A rescue then keeps the replies in the spare folder.
  openWithReplies({"My answer.\n"});
  const RescueOutcome outcome = rescueReplies(home.core());
  EXPECT_EQ(outcome.kind, RescueOutcome::Kept);
  // The spare folder is used although the home has room, because the FIFO holds the place of the
  // list in the first folder.
  EXPECT_EQ(outcome.where, spare());
}

}  // namespace
