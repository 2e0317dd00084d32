// Tests of voting.dat: Synchronet's polls, their ballots and closings, and
// the polls shown as letters of their conferences.

#include "drivers/qwk/QwkVoting.h"

#include <gtest/gtest.h>

#include <string>

#include "core/FileUtil.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/QwkPacket.h"

using namespace orv;

namespace {

// Checks how the sections of voting.dat become polls with counted ballots, and how those polls
// appear among the letters of an opened packet. This text feeds the first two tests: one parses it
// directly, the other writes it next to a built messages.dat and reads it back through the core.
// Ballots and closings find their poll by In-Reply-To, which carries the id in the poll's section
// name. The tests that open packets go from service to area to letter list, and let go of the list
// before they close the service.
const std::string kVoting =
    "[poll:<5.general@SYNCTEST>]\r\n"
    "Sender: Alice Example\r\n"
    "Subject: Favourite colour?\r\n"
    "WhenWritten: 20260102093000-0400  c12c\r\n"
    "Comment0: Pick the one you like.\r\n"
    "Comment1: Only one, please.\r\n"
    "PollAnswer0: Red\r\n"
    "PollAnswer1: Green\r\n"
    "PollAnswer2 = Blue\r\n"
    "MaxVotes: 1\r\n"
    "Conference: 1001\r\n"
    "\r\n"
    "[vote:<6.general@SYNCTEST>]\r\n"
    "In-Reply-To: <5.general@SYNCTEST>\r\n"
    "Votes: 0x0004\r\n"
    "Conference: 1001\r\n"
    "[vote:<7.general@SYNCTEST>]\r\n"
    "In-Reply-To: <5.general@SYNCTEST>\r\n"
    "Votes: 4\r\n"
    "[vote:<8.general@SYNCTEST>]\r\n"
    "In-Reply-To: <1.general@SYNCTEST>\r\n"
    "Upvote: true\r\n"
    "[poll:<9.other@SYNCTEST>]\r\n"
    "Sender: Bob\r\n"
    "Subject: Which days?\r\n"
    "PollAnswer1: Tuesday\r\n"
    "PollAnswer0: Monday\r\n"
    "MaxVotes: 2\r\n"
    "Conference: 3000\r\n"
    "[close:<10.other@SYNCTEST>]\r\n"
    "In-Reply-To: <9.other@SYNCTEST>\r\n"
    "[ballot:<11@x>]\r\n"
    "Votes: 1\r\n";

TEST(QwkVoting, PollsWithTheirBallots) {
  QwkVoting v;
  v.parse(kVoting);
  ASSERT_EQ(v.polls().size(), 2u);
  const QwkVoting::Poll& colour = v.polls()[0];
  EXPECT_EQ(colour.id, "<5.general@SYNCTEST>");
  EXPECT_EQ(colour.conference, 1001);
  EXPECT_EQ(colour.from, "Alice Example");
  // The section has no field for an addressee, so this value is filled in.
  EXPECT_EQ(colour.to, "All");
  EXPECT_EQ(colour.subject, "Favourite colour?");
  // The digits 20260102093000 are read as year, month, day and time; the hour stays 09 as written,
  // not shifted by the -0400 after it.
  EXPECT_EQ(colour.date, "01-02-26 09:30");
  // The third answer is written with " = " instead of a colon and is read all the same.
  EXPECT_EQ(colour.answers, (std::vector<std::string>{"Red", "Green", "Blue"}));
  // Votes is a set of bits, one for each answer, lowest bit first. Both 0x0004 and 4 have bit 2
  // set, so the two ballots count for answer index 2, Blue. The second of them names no conference
  // and still counts.
  EXPECT_EQ(colour.tally, (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(colour.ballots, 2) << "the up vote on a letter is no ballot";
  EXPECT_FALSE(colour.closed);
  EXPECT_EQ(QwkVoting::text(colour),
            "Pick the one you like.\nOnly one, please.\n\n"
            "  1. Red  (0 votes)\n  2. Green  (0 votes)\n  3. Blue  (2 votes)\n\n"
            "Votes are cast at the BBS.\n");

  const QwkVoting::Poll& days = v.polls()[1];
  EXPECT_EQ(days.answers, (std::vector<std::string>{"Monday", "Tuesday"})) << "in key order";
  // The close section has no fields but In-Reply-To, and that is enough to find the poll.
  EXPECT_TRUE(days.closed);
  EXPECT_EQ(days.date, "");
  // This poll has no ballots, and its answers are listed without counts. The line about several
  // answers comes from MaxVotes: 2; the poll above, with MaxVotes: 1, has no such line.
  EXPECT_EQ(QwkVoting::text(days),
            "  1. Monday\n  2. Tuesday\n\nUp to 2 answers may be chosen.\nThis poll is closed.\n");
}

// The polls are letters of their conferences, after the letters of
// messages.dat; a conference control.dat lacks gets an area.
TEST(QwkVoting, PollsAreLettersOfTheirConferences) {
  CoreHome home;
  home.options().set(SLOT_PERSONAL_AREA, "No");
  orvtest::QwkPacket p;
  p.conference(1001, "General");
  p.letter(1001, "Carol", "All", "Hello", "A letter.\n");
  orvtest::FileSet files = orvtest::QwkPacketBuilder(p).files();
  files.put("VOTING.DAT", kVoting);
  ASSERT_TRUE(files.writeTo(home.downwork()));
  ASSERT_TRUE(home.core().openService(home.downwork()).ok());
  AreaSet& areas = *home.core().areas();
  // One area stands at index 0 before the conferences, so General is area 1 and conference 3000,
  // named in voting.dat alone, is area 2.
  ASSERT_EQ(areas.count(), 3);
  // Carol's letter and the colour poll.
  EXPECT_EQ(areas.info(1).letterCount(), 2);
  EXPECT_EQ(areas.info(2).number(), "3000");
  EXPECT_EQ(areas.info(2).letterCount(), 1);

  areas.openLetters(1);
  LetterSet& general = *home.core().letters();
  ASSERT_EQ(general.count(), 2);
  EXPECT_EQ(general.subject(), "Hello");
  EXPECT_EQ(general.body(), "A letter.");
  general.select(1);
  EXPECT_EQ(general.from(), "Alice Example");
  EXPECT_EQ(general.subject(), "Favourite colour?");
  EXPECT_EQ(general.date(), "01-02-26 09:30");
  EXPECT_NE(general.body().find("  3. Blue  (2 votes)"), std::string::npos) << general.body();
  general.markRead();
  EXPECT_TRUE(general.isRead());
  // The reference general belongs to this list, so nothing reads it after this line.
  home.core().setLetters(nullptr);
  home.core().close();

  // A poll that messages.dat holds as a letter too (its Message-ID in
  // headers.dat) is that letter once, its answers after its text.
  p.letter(1001, "Alice Example", "All", "Favourite colour?", "The poll.\n").headerLines = {
      "Message-ID: <5.general@SYNCTEST>"};
  files = orvtest::QwkPacketBuilder(p).files();
  files.put("VOTING.DAT", kVoting);
  // The files of the first packet must go before the second one is written to the same directory.
  clearDirectory(home.downwork());
  ASSERT_TRUE(files.writeTo(home.downwork()));
  ASSERT_TRUE(home.core().openService(home.downwork()).ok());
  home.core().areas()->openLetters(1);
  LetterSet& again = *home.core().letters();
  // The packet builder still holds Carol's letter, so messages.dat now has two letters. The poll
  // joins the second instead of adding a third.
  ASSERT_EQ(again.count(), 2);
  again.select(1);
  const std::string start = "The poll.\n\nPick the one you like.\n";
  EXPECT_EQ(again.body().substr(0, start.size()), start);
  EXPECT_NE(again.body().find("  3. Blue  (2 votes)"), std::string::npos) << again.body();
  home.core().setLetters(nullptr);
  home.core().close();
}

// Sections named by the offset of a letter's header block, as headers.dat
// names them: the poll is that letter, and a ballot that messages.dat holds
// as a letter is a vote, not a letter.
TEST(QwkVoting, SectionsNamedByHeaderOffsets) {
  CoreHome home;
  home.options().set(SLOT_PERSONAL_AREA, "No");
  orvtest::QwkPacket p;
  p.conference(1001, "General");
  p.letter(1001, "Alice", "All", "Lunch?", "Where shall we eat?\n").headerLines = {
      "Message-ID: <5.general@BBS>"};
  p.letter(1001, "Bob", "Alice", "Lunch?", "").headerLines = {"Message-ID: <6.general@BBS>"};
  p.letter(1001, "Carol", "All", "Other", "Another letter.\n");
  orvtest::FileSet files = orvtest::QwkPacketBuilder(p).files();
  // Section names are hexadecimal offsets into messages.dat, which is made of 128-byte blocks. The
  // first block belongs to the packet, so Alice's header is at 128, or 0x80. Her header and one
  // block of text take 256 bytes, which puts Bob's header at 384, or 0x180. A longer text for
  // Alice would move that offset.
  files.put("VOTING.DAT",
            "[poll:80]\r\nPollAnswer0: Pizza\r\nPollAnswer1: Soup\r\nConference: 1001\r\n"
            "[vote:180]\r\nIn-Reply-To: <5.general@BBS>\r\nVotes: 2\r\n");
  ASSERT_TRUE(files.writeTo(home.downwork()));
  ASSERT_TRUE(home.core().openService(home.downwork()).ok());
  ASSERT_EQ(home.core().areas()->count(), 2);
  home.core().areas()->openLetters(1);
  LetterSet& general = *home.core().letters();
  // Three letters were written, but Bob's is the ballot and takes no place in the list, so Carol's
  // follows at index 1.
  ASSERT_EQ(general.count(), 2);
  EXPECT_EQ(general.from(), "Alice");
  // Votes: 2 has bit 1 set, which is the second answer, Soup. A count of one is written "vote",
  // not "votes".
  EXPECT_EQ(general.body(),
            "Where shall we eat?\n\n  1. Pizza  (0 votes)\n  2. Soup  (1 vote)\n\n"
            "Votes are cast at the BBS.\n");
  general.select(1);
  EXPECT_EQ(general.from(), "Carol");
  home.core().setLetters(nullptr);
  home.core().close();
}

}  // namespace
