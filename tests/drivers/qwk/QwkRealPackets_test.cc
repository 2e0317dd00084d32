// QWK packets and a reply packet written by other software (../shared/realdata).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Config.h"
#include "core/AreaSet.h"
#include "core/FileUtil.h"
#include "core/LetterSet.h"
#include "core/MailCore.h"
#include "core/MailFlags.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"

namespace {

const std::string kRealData = ORV_SOURCE_DIR "/../shared/realdata";

class QwkRealPackets : public ::testing::Test {
 protected:
  // Copies the named real packet into the packet directory; false (the test
  // skips) when the real data is not there.
  bool bring(const std::string& name, const std::string& dir) {
    if (fileSize(kRealData + "/" + name) < 0) return false;
    return copyFile(kRealData + "/" + name, joinPath(dir, name)) == 0;
  }
  AreaSet& areas() { return *home.core().areas(); }
  LetterSet& openArea(int area) {
    areas().select(area);
    areas().openLetters();
    return *home.core().letters();
  }

  CoreHome home;
};

TEST_F(QwkRealPackets, TestBbs) {
  if (!bring("TESTBBS.QWK", home.packetDir())) GTEST_SKIP() << "no " << kRealData;
  ASSERT_TRUE(home.core().openPacket("TESTBBS.QWK").ok());
  EXPECT_STREQ(home.config().get(SLOT_SYSTEMNAME), "Another Fine ViSiON/3 BBS");
  EXPECT_STREQ(home.config().get(SLOT_SYSOPNAME), "felonius");
  EXPECT_STREQ(home.config().get(SLOT_LOGINNAME), "felonius");
  // The reply area, then the conferences in control.dat order; 001.NDX and
  // no PERSONAL.NDX: no personal area.
  ASSERT_EQ(areas().count(), 3);
  EXPECT_EQ(areas().info(1).number(), "1");
  EXPECT_EQ(areas().info(1).name(), "General Discussion");
  EXPECT_EQ(areas().info(1).letterCount(), 1);
  EXPECT_EQ(areas().info(1).flags(), unsigned(AREA_ACTIVE));
  EXPECT_EQ(areas().info(2).number(), "0");
  EXPECT_EQ(areas().info(2).name(), "Private Mail");
  EXPECT_EQ(areas().info(2).letterCount(), 0);

  LetterSet& letters = openArea(1);
  ASSERT_EQ(letters.count(), 1);
  EXPECT_EQ(letters.from(), "Felonius");
  EXPECT_EQ(letters.to(), "All");
  // The subject field holds 25 characters; headers.dat has all of it.
  EXPECT_EQ(letters.subject(), "This is a very long subject!!!");
  EXPECT_EQ(letters.date(), "07-01-26 02:44");
  EXPECT_EQ(letters.number(), 4);
  EXPECT_EQ(letters.body(), "Did this long subject line come through?");
  home.core().setLetters(nullptr);
  home.core().close();
}

TEST_F(QwkRealPackets, Vision3WithPersonalIndex) {
  if (!bring("VISION3.QWK", home.packetDir())) GTEST_SKIP() << "no " << kRealData;
  ASSERT_TRUE(home.core().openPacket("VISION3.QWK").ok());
  // A sysop line that is only "SysOp" stays as it is.
  EXPECT_STREQ(home.config().get(SLOT_SYSOPNAME), "SysOp");
  EXPECT_STREQ(home.config().get(SLOT_LOGINNAME), "testuser");
  ASSERT_EQ(areas().count(), 4);
  EXPECT_EQ(areas().info(1).number(), "PERS");
  EXPECT_EQ(areas().info(1).flags(), unsigned(AREA_PERSONAL | AREA_READONLY | AREA_ACTIVE));
  EXPECT_EQ(areas().info(1).letterCount(), 1);
  EXPECT_EQ(areas().info(2).name(), "Email");
  EXPECT_EQ(areas().info(2).letterCount(), 0);
  EXPECT_EQ(areas().info(3).name(), "General");
  EXPECT_EQ(areas().info(3).letterCount(), 2);

  LetterSet& general = openArea(3);
  ASSERT_EQ(general.count(), 2);
  EXPECT_EQ(general.subject(), "Welcome");
  EXPECT_EQ(general.to(), "TestUser");
  EXPECT_TRUE(general.isPersonal()) << "the login name compares without letter case";
  EXPECT_EQ(general.body(), "Welcome to ViSiON/3.\nEnjoy your stay.");
  general.select(1);
  EXPECT_EQ(general.from(), "Alice");
  EXPECT_EQ(general.body(), "First post!");
  EXPECT_FALSE(general.isRead());
  home.core().setLetters(nullptr);

  // The personal letter is the conference's first letter: reading it there
  // marks it read in General.
  LetterSet& personal = openArea(1);
  ASSERT_EQ(personal.count(), 1);
  EXPECT_EQ(personal.globalArea(), 3);
  EXPECT_EQ(personal.currentInfo().index(), 0);
  EXPECT_EQ(personal.body(), "Welcome to ViSiON/3.\nEnjoy your stay.");
  personal.markRead();
  home.core().setLetters(nullptr);
  LetterSet& again = openArea(3);
  EXPECT_TRUE(again.isRead());
  home.core().setLetters(nullptr);
  home.core().close();
}

TEST_F(QwkRealPackets, Vision3ReplyPacketComesBackAsItsReplies) {
  if (!bring("VISION3.QWK", home.packetDir()) || !bring("VISION3.REP", home.replyDir())) {
    GTEST_SKIP() << "no " << kRealData;
  }
  ASSERT_TRUE(home.core().openPacket("VISION3.QWK").ok());
  ASSERT_EQ(areas().info(0).letterCount(), 1);
  LetterSet& replies = openArea(0);
  EXPECT_EQ(replies.from(), "TestUser");
  EXPECT_EQ(replies.to(), "SysOp");
  EXPECT_EQ(replies.subject(), "Re: Welcome");
  EXPECT_EQ(replies.date(), "03-05-26 12:00");
  EXPECT_EQ(replies.globalArea(), 3) << "conference 1, General";
  EXPECT_EQ(replies.body(), "Thanks for the welcome!\nGlad to be here.");
  home.core().setLetters(nullptr);

  // A new reply goes into the same file, under its own name, with the
  // earlier one kept; the next opening shows both.
  std::string text = home.put("work/3.001", "Second thoughts.\n");
  areas().addReply(3, "testuser", "Alice", "Hello world", 2, 0, nullptr, text, 17);
  ASSERT_TRUE(areas().makeReplyPacket());
  EXPECT_EQ(orvtest::sortedNames(home.replyDir()), std::vector<std::string>{"VISION3.REP"});
  home.core().close();
  ASSERT_TRUE(home.core().openPacket("VISION3.QWK").ok());
  LetterSet& both = openArea(0);
  ASSERT_EQ(both.count(), 2);
  EXPECT_EQ(both.subject(), "Re: Welcome");
  both.select(1);
  EXPECT_EQ(both.to(), "Alice");
  EXPECT_EQ(both.replyTo(), 2);
  EXPECT_EQ(both.body(), "Second thoughts.");
  home.core().setLetters(nullptr);
  home.core().close();
}

}  // namespace
