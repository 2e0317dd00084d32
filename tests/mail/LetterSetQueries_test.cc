// A letter set asked about a letter by its position: the text and the
// status of any letter, what a text tells kept in that letter's own record,
// and the current letter with its shown fields left as they were.

#include <gtest/gtest.h>

#include <string>

#include "core/FileUtil.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "status/StatusStore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/QwkPacket.h"

using namespace orv;

namespace {

class LetterSetQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    orvtest::QwkPacket p;
    p.conference(1, "General");
    p.letter(1, "ALICE", "ALL", "Plain", "Hi all.\n * Origin: Home (1:2/3)\n");
    p.letter(1, "BOB", "ALL", "Latin",
             "\x01"
             "CHRS: LATIN-1 2\nGr\xFC\xDF"
             "e\n * Origin: Far (2:240/35.7)\n");
    p.letter(1, "CAROL", "ALL", "Third", "Three.\n");
    clearDirectory(home.downwork());
    ASSERT_TRUE(orvtest::QwkPacketBuilder(p).files().writeTo(home.downwork()));
    ASSERT_TRUE(home.core().openService(home.downwork()).ok());
    const int general = home.core().areaNamed("General");
    ASSERT_GT(general, 0);
    home.core().areas()->openLetters(general);
    ASSERT_EQ(letters().count(), 3);
  }
  LetterSet& letters() { return *home.core().letters(); }

  CoreHome home;
};

TEST_F(LetterSetQueries, TheTextOfAnyLetterTellsItsOwnRecord) {
  LetterSet& l = letters();
  l.select(0);
  EXPECT_EQ(l.from(), "ALICE");
  EXPECT_EQ(l.netAddress().format(false), std::nullopt);

  const std::string text = l.body(1);
  EXPECT_NE(text.find("Gr\xFC\xDF"
                      "e"),
            std::string::npos);
  EXPECT_EQ(l.info(1).coding(), TextCoding::Latin1);
  EXPECT_EQ(l.info(1).netAddress().format(false), std::optional<std::string>("2:240/35.7"));
  // The current letter is as it was.
  EXPECT_EQ(l.current(), 0);
  EXPECT_EQ(l.from(), "ALICE");
  EXPECT_EQ(l.coding(), TextCoding::Cp437);
  EXPECT_EQ(l.netAddress().format(false), std::nullopt);

  // The current letter's own text: its shown address follows at once.
  EXPECT_NE(l.body().find("Hi all."), std::string::npos);
  EXPECT_EQ(l.netAddress().format(false), std::optional<std::string>("1:2/3"));
  EXPECT_EQ(l.info(1).netAddress().format(false), std::optional<std::string>("2:240/35.7"));
}

TEST_F(LetterSetQueries, TheStatusOfAnyLetter) {
  LetterSet& l = letters();
  l.select(2);
  l.setStatus(1, STATUS_MARKED);
  l.markRead(0);
  EXPECT_EQ(l.status(1) & STATUS_MARKED, static_cast<uint32_t>(STATUS_MARKED));
  EXPECT_TRUE(l.isRead(0));
  EXPECT_FALSE(l.isRead(1));
  EXPECT_EQ(l.status(2), 0u);
  EXPECT_EQ(l.current(), 2);
  // The current letter's own calls are the same queries.
  l.select(1);
  EXPECT_EQ(l.status(), l.status(1));
  // A letter that is not there has nothing.
  EXPECT_EQ(l.body(3), "");
  EXPECT_EQ(l.status(-2), 0u);
  EXPECT_TRUE(l.isRead(7));
  EXPECT_FALSE(l.isPersonal(9));
}

}  // namespace
