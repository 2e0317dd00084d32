// What leaving a service asks and writes, as the mail core decides it
// without a terminal: the read status first, then the replies; saving the
// replies before leaving; and the changes that make them due.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "config/Config.h"
#include "core/FileUtil.h"
#include "core/MailFlags.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "tests/support/Archiver.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Mbox.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/QwkReplyPacket.h"

using namespace orv;

namespace {

using Kind = SaveDue::Kind;

enum class Service {
  Packet,             // a QWK packet of the packet directory
  File,               // a mailbox, its status kept in the information directory
  FileWithoutStatus,  // a mailbox with nowhere to keep its status
  ReplyManager,       // the packet reopened from its record
  Demo,               // the Demo service
};

// What is done to the replies before leaving.
enum class Replies {
  None,           // nothing
  Added,          // a reply to the first ordinary area
  ToUnknownArea,  // Added, and the reply packet holds one for a conference the packet lacks
  TextGone,       // Added, and its text file is gone: the reply packet cannot be written
};

// A home with one service open, and what a test reads of it.
class Opened {
 public:
  Opened() {
    options().set(SLOT_SAVE_LASTREAD_POINTERS, "No");
    options().set(SLOT_SAVE_REPLIES, "No");
  }
  MailCore& core() { return home.core(); }
  Options& options() { return home.options(); }
  AreaSet& areas() { return *core().areas(); }

  // Opens the service; with a stored reply for conference 99 in the reply
  // packet when unknownArea.
  void open(Service service, bool unknownArea = false) {
    switch (service) {
      case Service::Packet: openPacket(unknownArea); return;
      case Service::ReplyManager:
        // Reopened with the reply it was left with.
        openPacket(unknownArea);
        change(Replies::Added);
        ASSERT_TRUE(areas().makeReplyPacket().ok());
        core().close();
        ASSERT_TRUE(core().openReply("MYBBS.inf").ok());
        return;
      case Service::FileWithoutStatus:
        options().set(SLOT_INF, home.path("no/such/dir"));
        [[fallthrough]];
      case Service::File: {
        orvtest::Mbox box;
        box.letter("Alice <alice@example.org>", "john@example.org", "Hello", "Hi John!\n");
        home.makeDir("mail");
        ASSERT_TRUE(orvtest::writeWhole(home.path("mail/inbox"), orvtest::MboxBuilder(box).text()));
        options().set(SLOT_UNIX_MAIL, home.path("mail/inbox"));
        const Status opened = core().openFile(home.path("mail/inbox"), true);
        ASSERT_TRUE(opened.ok()) << opened.message();
        return;
      }
      case Service::Demo: ASSERT_TRUE(core().openDemo().ok()); return;
    }
  }
  // The first area that is neither the reply nor the personal area.
  int ordinaryArea() {
    for (int i = 0; i < areas().count(); ++i)
      if (!areas().isReplyArea(i) && !areas().isPersonalArea(i)) return i;
    return -1;
  }
  // Opens the letters of area, as the letter list does.
  LetterSet& letters(int area) {
    areas().openLetters(area);
    return *core().letters();
  }
  // The first letter of the first area that has one is read, the reply
  // area last (a reopened reply packet has no other letters).
  void readALetter() {
    const int count = areas().count();
    for (int k = 1; k <= count; ++k) {
      const int area = k % count;
      if (areas().isPersonalArea(area) || areas().letterCount(area) == 0) continue;
      letters(area).markRead(0);
      return;
    }
  }
  void change(Replies replies) {
    if (replies == Replies::None) return;
    const std::string text = home.put("work/reply.001", "My answer.\n");
    areas().addReply(
        PendingLetter{ordinaryArea(), "JOHN DOE", "ALICE", "Re: Hello", 0, 0, false, {}, text}, 11);
    if (replies == Replies::TextGone) std::remove(areas().replyFile(1).c_str());
  }

  // The names and bytes of the files in a directory of the home.
  std::string filesIn(const std::string& dir) const {
    std::string all;
    for (const std::string& name : orvtest::sortedNames(home.path(dir)))
      all += name + ":" + home.read(dir + "/" + name) + "\n";
    return all;
  }
  // Where a read status is written: into the packet, or the information directory.
  std::string statusFiles() const { return filesIn("orvnd/down") + filesIn("orvnd/inf"); }
  // The statistics the run leaves, as "total/unread"; empty when none.
  std::string statsWritten() {
    core().setLetters(nullptr);
    core().close();
    core().saveStats();
    const std::string file = home.read("orvnd/stats");
    if (file.size() < 12) return std::string();
    return std::to_string(readLE32(file.data() + 4)) + "/" +
           std::to_string(readLE32(file.data() + 8));
  }

  CoreHome home;

 private:
  // Areas once open: 0 replies, 1 personal, 2 General, 3 Net. The ordinary
  // areas hold three letters; the personal area one of them again.
  void openPacket(bool unknownArea) {
    orvtest::QwkPacket p;
    p.conference(1, "General").conference(12, "Net");
    p.letter(1, "ALICE", "JOHN DOE", "Hello", "Hello John.\n");
    p.letter(1, "BOB", "ALL", "News", "News.\n");
    p.letter(12, "CAROL", "ALL", "Routing", "Anyone?\n");
    orvtest::ToolResult r = orvtest::Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(),
                                                           orvtest::ArchiveKind::Zip,
                                                           home.path("orvnd/down/MYBBS.QWK"));
    ASSERT_TRUE(r.ok()) << r.message;
    if (unknownArea) {
      orvtest::QwkReplyPacket stored;
      stored.reply(99, "BOB", "Gone", "x\n");
      ASSERT_TRUE(orvtest::Archiver::writePacket(orvtest::QwkReplyPacketBuilder(stored).files(),
                                                 orvtest::ArchiveKind::Zip,
                                                 home.path("orvnd/up/MYBBS.rep"))
                      .ok());
    }
    ASSERT_TRUE(core().openPacket("MYBBS.QWK").ok());
  }
};

std::string textOf(const SaveDue& due) { return due.text ? due.text : ""; }

class LeavingQuestions : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!orvtest::Archiver::available(orvtest::ArchiveKind::Zip)) GTEST_SKIP() << "no zip";
  }
};

TEST_F(LeavingQuestions, TheReadStatusIsAskedOnlyWhereItIsKeptAndChanged) {
  const std::string kAsk = "Save lastread pointers?";
  struct {
    const char* what;
    Service service;
    bool unasked;  // SaveLastreadPointers
    bool shared;   // another reader holds the home
    bool changed;  // a letter was read
    Kind due;
    std::string question;
    bool save;  // the answer (Unasked: saved)
    bool statusWritten;
    std::string stats;  // total/unread recorded for the packet
  } cases[] = {
      {"packet, a letter read, Yes", Service::Packet, false, false, true, Kind::Ask, kAsk, true,
       true, "3/2"},
      {"packet, a letter read, No", Service::Packet, false, false, true, Kind::Ask, kAsk, false,
       false, ""},
      {"packet, SaveLastreadPointers", Service::Packet, true, false, true, Kind::Unasked, "", true,
       true, "3/2"},
      {"packet, nothing read", Service::Packet, false, false, false, Kind::Nothing, "", false,
       false, "3/3"},
      {"packet in a shared home", Service::Packet, true, true, true, Kind::Nothing, "", true, false,
       ""},
      {"mailbox, a letter read", Service::File, false, false, true, Kind::Ask, kAsk, true, true,
       ""},
      {"mailbox keeping no status", Service::FileWithoutStatus, true, false, true, Kind::Nothing,
       "", true, false, ""},
      {"reply manager", Service::ReplyManager, true, false, true, Kind::Nothing, "", true, false,
       ""},
      {"Demo", Service::Demo, true, false, true, Kind::Nothing, "", true, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Opened s;
    s.options().set(SLOT_SAVE_LASTREAD_POINTERS, c.unasked ? "Yes" : "No");
    s.core().setHomeWritable(!c.shared);
    s.open(c.service);
    if (::testing::Test::HasFatalFailure()) return;
    if (c.changed) s.readALetter();
    const std::string before = s.statusFiles();

    const SaveDue due = s.core().readStatusDue();
    EXPECT_EQ(due.kind, c.due);
    EXPECT_EQ(textOf(due), c.question);
    EXPECT_TRUE(s.core().leaveReadStatus(c.save).ok());
    // Answered, it is not asked again.
    EXPECT_EQ(s.core().readStatusDue().kind, Kind::Nothing);
    EXPECT_EQ(s.statusFiles() != before, c.statusWritten);
    EXPECT_EQ(s.statsWritten(), c.stats);
  }
}

TEST_F(LeavingQuestions, AFailedStatusSaveIsToldAndRecordsNoStatistics) {
  Opened s;
  s.open(Service::Packet);
  ASSERT_FALSE(HasFatalFailure());
  s.readALetter();
  s.options().set(SLOT_ZIP_COMPRESS, "false");  // the status cannot go into the packet
  ASSERT_EQ(s.core().readStatusDue().kind, Kind::Ask);
  const Status saved = s.core().leaveReadStatus(true);
  EXPECT_EQ(saved.message(),
            "Could not save lastread pointers (" + s.home.path("orvnd/down/MYBBS.QWK") + ")");
  EXPECT_EQ(s.core().readStatusDue().kind, Kind::Nothing);
  EXPECT_EQ(s.statsWritten(), "");
}

// What the user answers to what is due.
enum class Answer { Save, Skip, Discard };

TEST_F(LeavingQuestions, TheRepliesAreAskedWhenChangedAndSavedAsAnswered) {
  const std::string kAsk = "The content of the reply area has changed. Save new replies?";
  const std::string kDiscard = "Cannot save reply in unknown area! Discard changes?";
  struct {
    const char* what;
    Service service;
    bool unasked;  // SaveReplies
    Replies replies;
    Kind due;
    std::string question;
    Answer answer;
    bool saved;    // the save answered OK
    bool written;  // the reply packet was written
    Kind after;    // what is due on leaving again
  } cases[] = {
      {"packet, no reply changed", Service::Packet, true, Replies::None, Kind::Nothing, "",
       Answer::Skip, true, false, Kind::Nothing},
      {"packet, a reply, Yes", Service::Packet, false, Replies::Added, Kind::Ask, kAsk,
       Answer::Save, true, true, Kind::Nothing},
      {"packet, a reply, No", Service::Packet, false, Replies::Added, Kind::Ask, kAsk, Answer::Skip,
       true, false, Kind::Ask},
      {"packet, a reply, SaveReplies", Service::Packet, true, Replies::Added, Kind::Unasked, "",
       Answer::Save, true, true, Kind::Nothing},
      {"packet, a reply for an unknown area", Service::Packet, true, Replies::ToUnknownArea,
       Kind::Discard, kDiscard, Answer::Discard, true, false, Kind::Nothing},
      // A failed save says why, and SaveReplies asks from then on.
      {"packet, SaveReplies, the save fails", Service::Packet, true, Replies::TextGone,
       Kind::Unasked, "", Answer::Save, false, false, Kind::Ask},
      {"reply manager, a reply, Yes", Service::ReplyManager, false, Replies::Added, Kind::Ask, kAsk,
       Answer::Save, true, true, Kind::Nothing},
      {"Demo, a reply, Yes", Service::Demo, false, Replies::Added, Kind::Ask, kAsk, Answer::Save,
       true, true, Kind::Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Opened s;
    s.options().set(SLOT_SAVE_REPLIES, c.unasked ? "Yes" : "No");
    s.open(c.service, c.replies == Replies::ToUnknownArea);
    if (::testing::Test::HasFatalFailure()) return;
    s.change(c.replies);
    const std::string before = s.filesIn("orvnd/up");

    const SaveDue due = s.core().repliesDue();
    EXPECT_EQ(due.kind, c.due);
    EXPECT_EQ(textOf(due), c.question);
    Status saved;
    if (c.answer == Answer::Save) saved = s.core().saveRepliesOnLeaving();
    if (c.answer == Answer::Discard) s.core().discardReplies();
    EXPECT_EQ(saved.ok(), c.saved) << saved.message();
    EXPECT_EQ(s.filesIn("orvnd/up") != before, c.written);
    EXPECT_EQ(s.core().repliesDue().kind, c.after);
  }
}

TEST_F(LeavingQuestions, AFailedSaveOnLeavingAsksForTheRestOfTheRun) {
  Opened s;
  s.options().set(SLOT_SAVE_REPLIES, "Yes");
  s.open(Service::Packet);
  ASSERT_FALSE(HasFatalFailure());
  s.change(Replies::TextGone);
  ASSERT_FALSE(s.core().saveRepliesOnLeaving().ok());
  s.core().close();
  ASSERT_TRUE(s.core().openDemo().ok());
  s.change(Replies::Added);
  EXPECT_EQ(s.core().repliesDue().kind, Kind::Ask);
}

TEST_F(LeavingQuestions, SavingTheRepliesNow) {
  const std::string kAsk = "This will overwrite any existing replies. Continue?";
  struct {
    const char* what;
    Service service;
    Replies replies;
    Kind due;
    std::string text;
    std::string failure;  // the start of what a save now answers; empty: OK
  } cases[] = {
      {"a service without replies", Service::File, Replies::None, Kind::Nothing, "", ""},
      {"no replies", Service::Packet, Replies::None, Kind::Nothing, "", ""},
      {"a reply", Service::Packet, Replies::Added, Kind::Ask, kAsk, ""},
      {"a reply for an unknown area", Service::Packet, Replies::ToUnknownArea, Kind::Refused,
       "Cannot save reply in unknown area!", ""},
      {"a reply whose text is gone", Service::Packet, Replies::TextGone, Kind::Ask, kAsk,
       "Unable to save replies!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Opened s;
    s.options().set(SLOT_SAVE_REPLIES, "Yes");
    s.open(c.service, c.replies == Replies::ToUnknownArea);
    if (::testing::Test::HasFatalFailure()) return;
    s.change(c.replies);
    const SaveDue due = s.core().saveRepliesNowDue();
    EXPECT_EQ(due.kind, c.due);
    EXPECT_EQ(textOf(due), c.text);
    if (due.kind != Kind::Ask) continue;
    const Status saved = s.core().saveRepliesNow();
    EXPECT_EQ(saved.message().substr(0, c.failure.size()), c.failure);
    EXPECT_EQ(saved.ok(), c.failure.empty());
    // Saved, leaving asks nothing; a failure leaves SaveReplies as it is.
    EXPECT_EQ(s.core().repliesDue().kind, saved.ok() ? Kind::Nothing : Kind::Unasked);
  }
}

TEST_F(LeavingQuestions, ChangesCountWhereTheyHappen) {
  Opened s;
  s.open(Service::Packet);
  ASSERT_FALSE(HasFatalFailure());
  const int general = s.ordinaryArea();
  struct {
    const char* what;
    std::function<void()> step;
    int status, replies;  // the changes it counts
  } steps[] = {
      {"the personal area's letters looked at",
       [&] {
         LetterSet& personal = s.letters(1);
         personal.isRead(0);
         personal.status(0);
         personal.body(0);
       },
       0, 0},
      {"a letter read", [&] { s.letters(general).markRead(0); }, 1, 0},
      {"a letter marked", [&] { s.letters(general).setStatus(1, STATUS_MARKED); }, 1, 0},
      {"a reply added", [&] { s.change(Replies::Added); }, 0, 1},
      {"its text looked up", [&] { s.areas().replyFile(1); }, 0, 0},
      {"its text edited, unchanged", [&] { s.areas().replyTextEdited(1, 11, false); }, 0, 0},
      {"its text edited", [&] { s.areas().replyTextEdited(1, 12, true); }, 0, 1},
      {"it is killed", [&] { s.areas().killReply(1); }, 0, 1},
  };
  const UnsavedChanges& unsaved = s.core().unsaved();
  EXPECT_EQ(unsaved.statusChanges(), 0);
  EXPECT_EQ(unsaved.replyChanges(), 0);
  for (const auto& c : steps) {
    const int status = unsaved.statusChanges(), replies = unsaved.replyChanges();
    c.step();
    EXPECT_EQ(unsaved.statusChanges() - status, c.status) << c.what;
    EXPECT_EQ(unsaved.replyChanges() - replies, c.replies) << c.what;
  }
  // The reply packet written, the replies are saved; a service closed
  // leaves nothing unsaved behind.
  s.core().setLetters(nullptr);
  ASSERT_TRUE(s.areas().makeReplyPacket().ok());
  EXPECT_EQ(unsaved.replyChanges(), 0);
  EXPECT_GT(unsaved.statusChanges(), 0);
  s.core().close();
  EXPECT_EQ(unsaved.statusChanges(), 0);
}

}  // namespace
