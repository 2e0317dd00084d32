// The Demo service through the mail core: areas, letters, status, replies
// and the Demo reply file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "config/Config.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "drivers/ReplyDriver.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Entries.h"
#include "tests/support/CoreHome.h"

using namespace orv;

namespace {

// Runs the Demo service through MailCore in a temporary home: a test opens the service, selects an
// area, opens its letters and checks what AreaSet and LetterSet report, then in some cases what is
// written to disk. The core holds the one open letter set, so tests that close the service after
// opening letters drop the set first with setLetters(nullptr). Areas are addressed by their place
// in the table, where the reply area is 0 and the personal area, when switched on, moves the test
// area from 1 to 2.
std::string firstLetterText() {
  std::string t = "\001top (hidden)\n";
  for (int i = 1; i <= 25; ++i) t += (i < 10 ? "line  " : "line ") + std::to_string(i) + "\n";
  return t + "-- \nbye\n\001bottom (hidden)";
}

// GoogleTest builds a new fixture for each test, so options, replies and status files start afresh
// with each CoreHome.
class DemoService : public ::testing::Test {
 protected:
  MailCore& core() { return home.core(); }
  AreaSet& areas() { return *home.core().areas(); }
  // openLetters() is called without an area and works on the current one, so select() has to come
  // first. The reference is to the core's current set; do not keep it past setLetters(nullptr) or
  // another opening.
  LetterSet& openArea(int area) {
    areas().select(area);
    areas().openLetters();
    return *core().letters();
  }
  // A text file for a reply, in the work directory as the composer leaves it.
  std::string replyText(const std::string& name, const std::string& text) {
    // The returned path goes into PendingLetter as its text, and replyFile() later answers with
    // the same path.
    return home.put("work/" + name, text);
  }

  CoreHome home;
};

TEST_F(DemoService, OpensWithTheReplyAreaAndTheTestArea) {
  ASSERT_TRUE(core().openDemo().ok());
  EXPECT_EQ(core().kind(), ServiceKind::Demo);
  DriverSet& drivers = *core().drivers();
  EXPECT_STREQ(drivers.formatName(), "Demo");
  EXPECT_EQ(drivers.formatFlags(), 5);
  ASSERT_NE(std::getenv("OVDRIVER"), nullptr);
  EXPECT_STREQ(std::getenv("OVDRIVER"), "Demo");
  EXPECT_STREQ(home.core().session().systemName.c_str(), "Demo");
  EXPECT_STREQ(home.core().session().sysopName.c_str(), "Orvandel");
  EXPECT_STREQ(home.core().session().loginName.c_str(), "You");
  EXPECT_STREQ(home.core().session().aliasName.c_str(), "You");

  ASSERT_EQ(areas().count(), 2);
  const AreaInfo& reply = areas().info(0);
  EXPECT_EQ(reply.number(), "REPLY");
  EXPECT_EQ(reply.name(), "REPLIES");
  EXPECT_EQ(reply.title(), "Letters written by you");
  EXPECT_EQ(reply.kindName(), "Demo Replies");
  EXPECT_EQ(reply.flags(), 0x06u);
  EXPECT_EQ(reply.letterCount(), 0);
  // The reply area must be served by the reply driver object itself; the cast brings both pointers
  // to the base type for the comparison.
  EXPECT_EQ(drivers.driver(reply.driver()), static_cast<MailDriver*>(drivers.replyDriver()));

  const AreaInfo& test = areas().info(1);
  EXPECT_EQ(test.number(), "1");
  EXPECT_EQ(test.name(), "TA");
  EXPECT_EQ(test.title(), "Test Area");
  EXPECT_EQ(test.kindName(), "Demo");
  EXPECT_EQ(test.flags(), 0x04u);
  EXPECT_EQ(test.letterCount(), 51);
  EXPECT_EQ(test.maxNameLength(), 35);
  EXPECT_EQ(test.maxSubjectLength(), 71);
  // The local index leaves out the reply area: the test area has 0 here at table place 1, and 1 at
  // place 2 once the personal area is there.
  EXPECT_EQ(test.localIndex(), 0);
  areas().select(1);
  EXPECT_EQ(areas().unreadCount(), 51);
  EXPECT_EQ(areas().statusMask(), 0x0F07u);

  core().close();
  // The environment belongs to the whole process, so closing has to take the variable away again
  // or it would outlast the service.
  EXPECT_EQ(std::getenv("OVDRIVER"), nullptr);
  EXPECT_EQ(core().kind(), ServiceKind::None);
  EXPECT_EQ(core().areas(), nullptr);
}

TEST_F(DemoService, PersonalAreaSitsBetweenReplyAndTestArea) {
  // The option is set before opening, so that the area table is built with the personal area in
  // it.
  home.options().set(SLOT_PERSONAL_AREA, "Yes");
  ASSERT_TRUE(core().openDemo().ok());
  ASSERT_EQ(areas().count(), 3);
  const AreaInfo& pers = areas().info(1);
  EXPECT_EQ(pers.number(), "PERS");
  EXPECT_EQ(pers.name(), "PERSONAL");
  EXPECT_EQ(pers.title(), "Letters addressed to you");
  EXPECT_EQ(pers.kindName(), "Demo Personal");
  EXPECT_EQ(pers.flags(), 0x45u);
  EXPECT_EQ(pers.letterCount(), 1);
  EXPECT_EQ(pers.personalCount(), 1);
  EXPECT_EQ(areas().info(2).name(), "TA");
  EXPECT_EQ(areas().info(2).localIndex(), 1);

  LetterSet& personal = openArea(1);
  ASSERT_EQ(personal.count(), 1);
  EXPECT_EQ(personal.mode(), LetterSet::MODE_PERSONAL);
  EXPECT_EQ(personal.subject(), "Test Message");
  // This matches the test area's local index, whereas globalArea() below gives its place in the
  // table, 2.
  EXPECT_EQ(personal.info(0).area(), 1);  // the letter it duplicates
  EXPECT_EQ(personal.globalArea(), 2);
  EXPECT_EQ(personal.body(), firstLetterText());
}

TEST_F(DemoService, LettersOfTheTestArea) {
  ASSERT_TRUE(core().openDemo().ok());
  LetterSet& letters = openArea(1);
  ASSERT_EQ(letters.count(), 51);
  EXPECT_EQ(letters.mode(), 0);
  struct {
    int index;
    const char* to;
    const char* subject;
  } cases[] = {{0, "You", "Test Message"},
               {1, "All", "Info  1"},
               {9, "All", "Info  9"},
               {50, "All", "Info 50"}};
  for (const auto& c : cases) {
    letters.select(c.index);
    SCOPED_TRACE(c.index);
    EXPECT_EQ(letters.from(), "Orvandel");
    EXPECT_EQ(letters.to(), c.to);
    EXPECT_EQ(letters.subject(), c.subject);
    EXPECT_EQ(letters.date(), "April 1, 2001");
    EXPECT_EQ(letters.number(), c.index + 1);
    EXPECT_EQ(letters.replyTo(), 0);
    EXPECT_EQ(letters.globalArea(), 1);
    EXPECT_TRUE(letters.latin1());
    // Only the letter addressed to "You" starts with a status bit, 0x0004, and it is also the only
    // one isPersonal() accepts. None counts as read.
    EXPECT_EQ(letters.status(), c.index == 0 ? 0x0004u : 0u);
    EXPECT_EQ(letters.isPersonal(), c.index == 0);
    EXPECT_EQ(letters.body(), c.index == 0 ? firstLetterText() : "just a short note");
  }
}

TEST_F(DemoService, ShortListFallsBackToAllLettersAndAreas) {
  ASSERT_TRUE(core().openDemo().ok());
  // The reply area is always active, the test area has letters.
  EXPECT_TRUE(areas().shortList());
  EXPECT_EQ(areas().visibleCount(), 2);

  LetterSet& letters = openArea(1);
  EXPECT_TRUE(letters.shortList());
  EXPECT_EQ(letters.visibleCount(), 51);
  letters.select(4);
  letters.markRead();
  // With false the short list is built again, now without the letter just read: letters 0 to 3
  // keep their rows and row 4 holds letter 5. Selecting the hidden letter 4 still gives position
  // 4, the row where it would stand.
  letters.rebuild(false);
  EXPECT_EQ(letters.visibleCount(), 50);
  EXPECT_EQ(letters.visibleLetter(4), 5);
  letters.select(4);
  EXPECT_EQ(letters.visiblePosition(), 4);
  letters.rebuild(true);
  EXPECT_FALSE(letters.shortList());
  EXPECT_EQ(letters.visibleCount(), 51);
  EXPECT_EQ(letters.selectVisible(7), 7);
  // Rows run from 0 to 50, so 51 is out of range: the answer is 0 and the current letter stays 7.
  EXPECT_EQ(letters.selectVisible(51), 0);
  EXPECT_EQ(letters.current(), 7);

  for (int i = 0; i < letters.count(); ++i) {
    letters.select(i);
    letters.markRead();
  }
  areas().select(1);
  EXPECT_EQ(areas().unreadCount(), 0);
  letters.reload();  // the short list would be empty: all letters are shown
  EXPECT_FALSE(letters.shortList());
  EXPECT_EQ(letters.visibleCount(), 51);
}

TEST_F(DemoService, SortBySubjectAndBackByNumber) {
  ASSERT_TRUE(core().openDemo().ok());
  LetterSet& letters = openArea(1);
  // False sorts by subject, true by number. The subjects pad their number with a blank, which
  // sorts before the digits, so "Info  1" to "Info 50" fall in numeric order with "Test Message"
  // last.
  letters.sort(false);
  EXPECT_EQ(letters.info(0).subject(), "Info  1");
  EXPECT_EQ(letters.info(49).subject(), "Info 50");
  EXPECT_EQ(letters.info(50).subject(), "Test Message");
  letters.sort(true);
  for (int i = 0; i < letters.count(); ++i) EXPECT_EQ(letters.info(i).index(), i);

  // The reply and personal areas keep the driver order.
  core().setLetters(nullptr);
  home.options().set(SLOT_PERSONAL_AREA, "Yes");
  core().close();
  ASSERT_TRUE(core().openDemo().ok());
  std::string text = replyText("r1", "one\n");
  // Area 2 is the test area now that the personal area is on. "Zebra" is added before "Apple", so
  // a sort that took effect would swap them.
  areas().addReply(PendingLetter{2, "You", "All", "Zebra", 0, 0, false, {}, text}, 4);
  text = replyText("r2", "two\n");
  areas().addReply(PendingLetter{2, "You", "All", "Apple", 0, 0, false, {}, text}, 4);
  LetterSet& replies = openArea(0);
  replies.sort(false);
  EXPECT_EQ(replies.info(0).subject(), "Zebra");
}

TEST_F(DemoService, PersonalStatusFollowsTheLetterItDuplicates) {
  home.options().set(SLOT_PERSONAL_AREA, "Yes");
  ASSERT_TRUE(core().openDemo().ok());
  areas().select(1);
  EXPECT_EQ(areas().unreadCount(), 1);

  // Read in the test area: the personal area catches up when synchronised.
  LetterSet& test = openArea(2);
  test.select(0);
  test.markRead();
  core().setLetters(nullptr);
  areas().select(1);
  // Reading the original does not touch the personal area's count by itself; it stays at 1 until
  // syncPersonalStatus() runs.
  EXPECT_EQ(areas().unreadCount(), 1);
  areas().syncPersonalStatus();
  EXPECT_EQ(areas().unreadCount(), 0);

  // Changed in the personal area: the letter's own word changes too.
  LetterSet& personal = openArea(1);
  // The new word lacks bit 0x0001, so the letter becomes unread again and the count returns to 1.
  // In this direction no synchronising is needed. Setting 0x0100 reads back with all of 0x0F00 on.
  personal.setStatus(0x0104);
  EXPECT_EQ(personal.status(), 0x0F04u);
  EXPECT_FALSE(personal.isRead());
  core().setLetters(nullptr);
  areas().select(1);
  EXPECT_EQ(areas().unreadCount(), 1);
  LetterSet& again = openArea(2);
  EXPECT_EQ(again.status(), 0x0F04u);
}

TEST_F(DemoService, RepliesAreKeptInTheDemoReplyFile) {
  ASSERT_TRUE(core().openDemo().ok());
  LetterSet& replies = openArea(0);
  EXPECT_EQ(replies.count(), 0);
  // Another area is made current on purpose: addReply() has to restore it, and the open, still
  // empty reply set shows that only refreshReplyArea() brings the new letter in.
  areas().select(1);
  std::string text = replyText("reply1", "Hello there\r\nsecond line\n");
  areas().addReply(PendingLetter{1, "You", "Orvandel", "Re test", 1, 0, false, {}, text}, 26);
  EXPECT_EQ(areas().current(), 1);  // the current area is given back
  EXPECT_EQ(areas().info(0).letterCount(), 1);
  ASSERT_EQ(core().letters()->count(), 0);  // not the current area: not reloaded
  areas().select(0);
  areas().refreshReplyArea();
  LetterSet& shown = *core().letters();
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown.from(), "You");
  EXPECT_EQ(shown.to(), "Orvandel");
  EXPECT_EQ(shown.subject(), "Re test");
  // Replies count from 1, the number that replyFile(1) and killReply(1) take, although the letter
  // is at position 0 of the set.
  EXPECT_EQ(shown.info(0).index(), 1);
  EXPECT_EQ(shown.number(), 1);
  EXPECT_EQ(shown.globalArea(), 1);
  EXPECT_FALSE(shown.latin1());
  EXPECT_TRUE(shown.isRead());  // the user's own letters
  // The carriage return and the final line end of the text are gone from the body.
  EXPECT_EQ(shown.body(), "Hello there\nsecond line");
  // "Mon DD, YYYY   HH:MM:SS"
  ASSERT_EQ(shown.date().size(), 23u);
  EXPECT_EQ(shown.date().substr(12, 3), "   ");
  EXPECT_EQ(areas().replyFile(1), text);
  EXPECT_TRUE(areas().allRepliesHaveArea());

  ASSERT_TRUE(areas().makeReplyPacket().ok());
  std::string file = home.read("orvnd/up/demo.drs");
  // Five digits, a 168-byte block with names and subject, the text without its carriage return (11
  // + 1 + 11 + 1 = 24) and a closing zero byte: 198 in all.
  ASSERT_EQ(file.size(), 5u + 168u + 24u + 1u);
  EXPECT_EQ(file.substr(0, 5), "00001");
  // The length is given because a string built from the literal alone would stop before the zero
  // byte, which is part of what is checked.
  EXPECT_EQ(file.substr(5, 4), std::string("You\0", 4));
  EXPECT_EQ(file.substr(5 + 36, 9), std::string("Orvandel\0", 9));
  EXPECT_EQ(file.substr(5 + 72, 8), std::string("Re test\0", 8));
  EXPECT_EQ(file.substr(5 + 168), std::string("Hello there\nsecond line\n\0", 25));
  core().setLetters(nullptr);
  core().close();

  // A later run finds the reply again.
  ASSERT_TRUE(core().openDemo().ok());
  EXPECT_EQ(areas().info(0).letterCount(), 1);
  LetterSet& back = openArea(0);
  ASSERT_EQ(back.count(), 1);
  EXPECT_EQ(back.subject(), "Re test");
  EXPECT_EQ(back.body(), "Hello there\nsecond line");
  core().setLetters(nullptr);

  // Deleting the only reply deletes the reply file.
  areas().killReply(1);
  EXPECT_EQ(areas().info(0).letterCount(), 0);
  // Killing the reply changes only the area; the file goes when the reply packet is made again
  // with nothing to hold.
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  EXPECT_FALSE(platform::isRegularEntry(home.path("orvnd/up/demo.drs")));
}

TEST_F(DemoService, AnEmptyLetterSetAnswersWithNothing) {
  ASSERT_TRUE(core().openDemo().ok());
  LetterSet& replies = openArea(0);
  ASSERT_EQ(replies.count(), 0);
  EXPECT_EQ(replies.visibleCount(), 0);
  EXPECT_EQ(replies.from(), "");
  EXPECT_EQ(replies.subject(), "");
  EXPECT_EQ(replies.number(), 0);
  EXPECT_EQ(replies.body(), "");
  EXPECT_EQ(replies.status(), 0u);
  EXPECT_FALSE(replies.netAddress().format(false));
  // With no letter to act on, these two must simply return, and selecting row 0 answers 0 although
  // there is no such row.
  replies.markRead();
  replies.sort(false);
  EXPECT_EQ(replies.selectVisible(0), 0);
}

TEST_F(DemoService, OpeningAgainReplacesTheOpenService) {
  ASSERT_TRUE(core().openDemo().ok());
  openArea(1);
  ASSERT_TRUE(core().openDemo().ok());
  // The letter set opened above goes with the old service, so a reference kept from openArea()
  // would no longer be usable.
  EXPECT_EQ(core().letters(), nullptr);
  // Closing the service removes this variable, so the old one has to be closed before the new one
  // sets it.
  ASSERT_NE(std::getenv("OVDRIVER"), nullptr);
  EXPECT_STREQ(std::getenv("OVDRIVER"), "Demo");
  EXPECT_EQ(areas().count(), 2);
}

TEST_F(DemoService, DamagedReplyFileIsRefusedAndKept) {
  const struct {
    const char* content;
    // The first content has its five digits but far fewer than the 168 bytes that must follow; the
    // second is too short even for the digits.
    const char* message;
  } cases[] = {{"00002short", "Could not get reply."}, {"x", "Could not open reply file."}};
  for (const auto& c : cases) {
    home.put("orvnd/up/demo.drs", c.content);
    Status s = core().openDemo();
    EXPECT_EQ(s.message(), std::string(c.message) + " (" + home.path("orvnd/up/demo.drs") + ")");
    EXPECT_EQ(core().areas(), nullptr);
    // A refused file stays byte for byte as it was, so replies in it are not overwritten by the
    // failed opening.
    EXPECT_EQ(home.read("orvnd/up/demo.drs"), c.content);
  }
}

TEST_F(DemoService, KillingAMissingReplyKillsNothing) {
  ASSERT_TRUE(core().openDemo().ok());
  areas().killReply(1);
  // killReply() reports nothing itself; the failure waits in the driver set until it is taken.
  EXPECT_EQ(core().drivers()->takeFailure().message(), "Could not kill letter.");
}

TEST_F(DemoService, AreaNumbersOutsideTheTableAreAnsweredAsEmptyAreas) {
  ASSERT_TRUE(core().openDemo().ok());
  // -1 is no outside number here: it answers with the reply area's name, while -2 and 2, the first
  // place past the end, give nothing.
  EXPECT_EQ(areas().name(-1), "REPLIES");
  EXPECT_FALSE(areas().isNetmail(1));
  // Preset to another value, so that the -1 shows the search writes its result even when it finds
  // no area.
  int out = 7;
  EXPECT_FALSE(areas().findNetmailArea(out));
  EXPECT_EQ(out, -1);
  // Nothing ends the program: an area that is not there has nothing.
  EXPECT_EQ(areas().name(2), "");
  EXPECT_EQ(areas().title(-2), "");
  EXPECT_EQ(areas().letterCount(7), 0);
  EXPECT_EQ(areas().unreadCount(2), 0);
  EXPECT_EQ(areas().info(-5).flags(), 0u);
}

TEST_F(DemoService, SavingTheStatusWritesTheStatusFile) {
  ASSERT_TRUE(core().openDemo().ok());
  LetterSet& letters = openArea(1);
  letters.select(2);
  letters.setStatus(0x0107);
  EXPECT_TRUE(core().saveLastread().ok());
  std::string xti = home.read("work/downwork/demo.xti");
  // Two bytes for each of the 51 letters, low byte first: letter 2 is at offset 4, where 0x0107
  // appears as 07 01. Letter 0 keeps its 0x0004 at the start.
  ASSERT_EQ(xti.size(), 102u);
  EXPECT_EQ(xti.substr(0, 6), std::string("\x04\x00\x00\x00\x07\x01", 6));
}

}  // namespace
