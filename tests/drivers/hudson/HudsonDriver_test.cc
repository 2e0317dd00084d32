// Tests of reading a Hudson message base through the mail core: areas,
// letters, texts, the personal scan, the status from lastread.bbs and the
// checks that end the program on a damaged base.

#include "drivers/hudson/HudsonDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "config/Config.h"
#include "core/AreaInfo.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Entries.h"
#include "status/StatusStore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/HudsonBase.h"

using namespace orv;

namespace {

using orvtest::HudsonBase;
using orvtest::HudsonBaseBuilder;

// A test describes the base in the members below and then calls open(), which writes the files,
// sets the options and opens the directory through the core. Later changes to the description have
// no effect until the files are written again.
class HudsonTest : public testing::Test {
 protected:
  // Writes the base into dir/base and opens it as a message base.
  void open(bool withAreasBbs = true) {
    std::string baseDir = home.makeDir("base");
    // The builder turns the description into the files of the base. An ASSERT leaves only this
    // helper, so the test goes on after a failure.
    ASSERT_TRUE(HudsonBaseBuilder(base).files().writeTo(baseDir));
    configure(withAreasBbs);
    ASSERT_TRUE(core().openFile(baseDir, false).ok());
  }
  // Has to run before openFile(), because user name, personal area and the path of areas.bbs shape
  // the area list while the base is opened.
  void configure(bool withAreasBbs) {
    Options& config = home.options();
    config.set(SLOT_USER_NAME, userName);
    config.set(SLOT_PERSONAL_AREA, personalArea ? "Yes" : "No");
    // Left unset when a test wants the boards without names; the driver then lists each possible
    // board.
    if (withAreasBbs) config.set(SLOT_AREAS_BBS, home.path("base/" + base.areasBbsName));
    config.set(SLOT_HUDSON_MSG_BASE, home.path("base"));
  }
  MailCore& core() { return home.core(); }

  // This and the two helpers below follow pointers without a check, so they need an opened base.
  AreaSet& areas() { return *core().areas(); }
  MailDriver& driver() { return *core().drivers()->readingDriver(); }
  StatusStore& store() { return *core().drivers()->statusStoreOf(&driver()); }

  // The letter set of global area a, made current.
  LetterSet& letters(int a) {
    // The area must be selected first, as openLetters() works on the current one. The set returned
    // belongs to the core.
    areas().select(a);
    areas().openLetters();
    return *core().letters();
  }
  // Reading a text does more than return it: the character set and the address found in it are
  // stored in the letter's info. Some tests call this only for that effect.
  std::string body(LetterSet& set, int i) {
    set.select(i);
    return set.body();
  }

  CoreHome home;
  HudsonBase base;
  // Decides which letters are personal. Tests that change it must do so before open().
  std::string userName = "Sysop";
  // When true, the personal area takes index 0 and the boards start at 1. When false, the boards
  // start at 0, so the same board has another index from test to test.
  bool personalArea = true;
};

TEST_F(HudsonTest, WithoutAreasBbsEveryBoardIsAnUnavailableArea) {
  personalArea = false;
  base.message(3, "A", "B", "one", "x");
  base.message(3, "A", "B", "two", "x");
  base.message(200, "A", "B", "last", "x");
  open(false);
  // Without a list there is one area for each board number from 1 to 200, so board 3 has index 2.
  ASSERT_EQ(areas().count(), 200);
  EXPECT_EQ(core().drivers()->formatName(), std::string("Hudson"));
  EXPECT_FALSE(core().drivers()->hasReplyDriver());
  EXPECT_EQ(core().session().systemName, std::string("Hudson Message Base"));
  EXPECT_EQ(core().session().loginName, std::string("Sysop"));
  const AreaInfo& first = areas().info(0);
  EXPECT_EQ(first.number(), "1");
  EXPECT_EQ(first.name(), "1");
  EXPECT_EQ(first.title(), "unavailable");
  EXPECT_EQ(first.kindName(), "Hudson");
  EXPECT_EQ(first.flags(), 0u) << "an empty board is listed but not active";
  EXPECT_EQ(areas().info(2).letterCount(), 2);
  EXPECT_EQ(areas().info(2).flags(), static_cast<unsigned>(AREA_ACTIVE));
  EXPECT_EQ(areas().info(199).number(), "200");
  EXPECT_EQ(areas().info(199).letterCount(), 1);
  EXPECT_EQ(areas().info(199).maxNameLength(), 35);
  EXPECT_EQ(areas().info(199).maxSubjectLength(), 72);
}

TEST_F(HudsonTest, AreasBbsNamesTheBoardsItLists) {
  // The order of the file counts, not the board number: 12 comes before 5. Board 300 is out of
  // range and dropped, which leaves two boards and the personal area.
  base.board(12, "").board(5, "NETMAIL").board(300, "FAR");
  base.areasBbsHeader = ";5 COMMENTED_OUT";
  // The letter with bit 0x04 makes its board show as a netmail area; board 12, whose letter lacks
  // the bit, is merely active.
  base.message(5, "A", "B", "net", "x").msgAttributes = 0x04;
  base.message(12, "A", "B", "local", "x");
  open();
  ASSERT_EQ(areas().count(), 3);
  const AreaInfo& pers = areas().info(0);
  EXPECT_EQ(pers.number(), "PERS");
  EXPECT_EQ(pers.name(), "PERSONAL");
  EXPECT_EQ(pers.title(), "Letters addressed to you");
  EXPECT_EQ(pers.kindName(), "Hudson Personal");
  // No letter is addressed to the user, so the personal area exists without AREA_ACTIVE.
  EXPECT_EQ(pers.flags(), static_cast<unsigned>(AREA_PERSONAL | AREA_READONLY));
  EXPECT_EQ(areas().info(1).number(), "12");
  EXPECT_EQ(areas().info(1).title(), "unavailable");
  EXPECT_EQ(areas().info(2).title(), "NETMAIL");
  EXPECT_EQ(areas().info(2).flags(), static_cast<unsigned>(AREA_ACTIVE | AREA_NETMAIL));
  EXPECT_EQ(areas().info(1).flags(), static_cast<unsigned>(AREA_ACTIVE));
}

TEST_F(HudsonTest, HeadersBecomeLetters) {
  personalArea = false;
  base.board(1, "GENERAL");
  // The prefix "RE: " with its blank is taken off the subject, while "Re:plain" below has no blank
  // after the colon and stays whole.
  HudsonBase::Message& a = base.message(1, "Alice", "Bob", "RE: Lunch", "x");
  a.number = 17;
  a.replyTo = 9;
  a.date = "03-04-95";
  a.time = "17:45";
  a.origZone = 2;
  a.origNet = 240;
  a.origNode = 35;
  HudsonBase::Message& b = base.message(1, "Carol", "Dave", "Re:plain", "x");
  b.date = "01-02-100";  // the 9-character date of years from 2000 on
  base.message(2, "Other", "Board", "elsewhere", "x");
  HudsonBase::Message& d = base.message(1, "Eve", "Frank", "gone", "x");
  d.deleted = true;
  // Length bytes beyond their fields count as the fields' capacities.
  base.message(1, "Gina", std::string(40, 'T'), std::string(80, 'S'), "x");
  open();
  LetterSet& set = letters(0);
  // Five headers are written, but one belongs to board 2 and one is deleted, so three are listed.
  ASSERT_EQ(set.count(), 3);
  const LetterInfo& l0 = set.info(0);
  EXPECT_EQ(l0.from(), "Alice");
  EXPECT_EQ(l0.to(), "Bob");
  EXPECT_EQ(l0.subject(), "Lunch");
  EXPECT_EQ(l0.date(), "03-04-95  17:45");
  EXPECT_EQ(l0.number(), 17);
  EXPECT_EQ(l0.replyTo(), 9);
  EXPECT_EQ(l0.index(), 0);
  EXPECT_EQ(l0.netAddress().format(false), std::optional<std::string>("2:240/35"));
  EXPECT_FALSE(l0.latin1());

  const LetterInfo& l1 = set.info(1);
  EXPECT_EQ(l1.subject(), "Re:plain");
  // The year is written as 100, counted from 1900, and shown with its last two digits as 00.
  EXPECT_EQ(l1.date(), "01-02-00  12:00");
  EXPECT_EQ(l1.to(), "Dave") << "the to-name is read up to its NUL";
  // A header whose zone, net and node are all zero gives no address at all.
  EXPECT_EQ(l1.netAddress().format(false), std::nullopt);

  const LetterInfo& l2 = set.info(2);
  // The to-name of 40 letters is cut to 35 and the subject of 80 to 72, the same limits the area
  // reports.
  EXPECT_EQ(l2.to(), std::string(35, 'T'));
  EXPECT_EQ(l2.subject(), std::string(72, 'S'));
  // The index counts the letters of the area and not the headers in the file: the fifth header has
  // index 2.
  EXPECT_EQ(l2.index(), 2);
}

// Both attribute bytes feed one set of flags. The rows try the bits mostly one at a time, and the
// last row sets 0x78 and 0xFF together to show that they add up without disturbing each other.
TEST_F(HudsonTest, AttributeBitsMapToLetterAttributes) {
  personalArea = false;
  base.board(1, "MAIL");
  static const struct {
    unsigned msg, net, attributes;
  } cases[] = {
      {0x00, 0x00, 0},
      {0x08, 0x00, ATTR_PRIVATE},
      {0x10, 0x00, ATTR_RECEIVED},
      {0x20, 0x00, ATTR_TRANSIT},
      {0x40, 0x00, ATTR_LOCAL},
      {0x82, 0x00, 0},  // bits without a meaning here
      {0x04, 0x01, ATTR_KILLSENT},
      {0x00, 0x02, ATTR_SENT},
      {0x00, 0x04, ATTR_FILE},
      {0x00, 0x08, ATTR_CRASH},
      {0x78, 0xFF,
       ATTR_PRIVATE | ATTR_RECEIVED | ATTR_TRANSIT | ATTR_LOCAL | ATTR_KILLSENT | ATTR_SENT |
           ATTR_FILE | ATTR_CRASH},
  };
  for (const auto& c : cases) {
    HudsonBase::Message& m = base.message(1, "A", "B", "s", "x");
    m.msgAttributes = c.msg;
    m.netAttributes = c.net;
  }
  open();
  LetterSet& set = letters(0);
  // An ASSERT, because the loop below uses the row number as letter index and needs one letter for
  // each row.
  ASSERT_EQ(set.count(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(set.info(static_cast<int>(i)).attributes(), cases[i].attributes) << "case " << i;
}

TEST_F(HudsonTest, TextsAreCleanedAndCarryTheirHints) {
  personalArea = false;
  base.board(1, "TEXTS");
  // The string is put together in pieces because a literal with a zero inside would end there when
  // it is turned into a string.
  std::string nul = std::string("A") + '\0' + "B\n";
  base.message(1, "A", "B", "trailing", "First line\nSecond\n\n   \n  \n");
  base.message(1, "A", "B", "nul", nul + "end");
  base.message(1, "A", "B", "latin",
               "\x01"
               "CHRS: LATIN-1 2\nGr\xFC\xDF"
               "e\n");
  base.message(1, "A", "B", "ibm",
               "\x01"
               "CHRS: IBMPC 2\nHello\n");
  // The header has no address here, so the one in the origin line is used, point included.
  base.message(1, "A", "B", "origin", "Text\n--- Tosser\n * Origin: A board (2:240/1.5)\n");
  // The header can hold zone, net and node but not the point. The control line supplies it:
  // 2:240/1 and 7 give 2:240/1.7.
  HudsonBase::Message& fmpt = base.message(1, "A", "B", "point",
                                           "\x01"
                                           "FMPT 7\nText\n");
  fmpt.origZone = 2;
  fmpt.origNet = 240;
  fmpt.origNode = 1;
  // The 40 lines make 910 bytes, and a block of msgtxt.bbs holds at most 255 characters, so the
  // text has to be joined from four blocks.
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "Line " + std::to_string(i) + " of a long text\n";
  base.message(1, "A", "B", "long", longText);
  base.message(1, "A", "B", "soft", std::string("one\x8Dtwo\n"));
  open();
  LetterSet& set = letters(0);
  ASSERT_EQ(set.count(), 8);
  // Empty lines and lines of blanks at the end are dropped together with the last line feed.
  EXPECT_EQ(body(set, 0), "First line\nSecond");
  EXPECT_EQ(body(set, 1), std::string("A B\nend"));
  EXPECT_EQ(body(set, 2),
            "\x01"
            "CHRS: LATIN-1 2\nGr\xFC\xDF"
            "e");
  EXPECT_TRUE(set.info(2).latin1());
  // The hint is known once the text has been read, so the body is fetched before the flag is
  // checked.
  body(set, 3);
  EXPECT_FALSE(set.info(3).latin1());
  body(set, 4);
  EXPECT_EQ(set.info(4).netAddress().format(false), std::optional<std::string>("2:240/1.5"));
  body(set, 5);
  EXPECT_EQ(set.info(5).netAddress().format(false), std::optional<std::string>("2:240/1.7"));
  std::string expected = longText;
  expected.pop_back();
  EXPECT_EQ(body(set, 6), expected) << "a text over several blocks";
  // The byte 8D passes through unchanged.
  EXPECT_EQ(body(set, 7), "one\x8Dtwo");
}

// Case is ignored, but the whole name must match, so "Sysop2" is not the user. Deleted letters and
// those on boards missing from areas.bbs are not gathered either.
TEST_F(HudsonTest, LettersToTheUserAreGatheredInThePersonalArea) {
  userName = "sysop";
  base.board(1, "ONE").board(2, "TWO");
  base.message(1, "A", "SYSOP", "first", "to sysop");
  base.message(2, "A", "All", "not", "x");
  base.message(2, "A", "Sysop", "second", "to Sysop");
  base.message(2, "A", "Sysop2", "not", "x");
  base.message(3, "A", "Sysop", "unlisted board", "x");
  base.message(1, "A", "sysop", "deleted", "x").deleted = true;
  open();
  ASSERT_EQ(areas().count(), 3);
  // Three letters have the user's name and are not deleted, but one is on the unlisted board 3, so
  // two are left.
  EXPECT_EQ(areas().info(0).letterCount(), 2);
  EXPECT_EQ(areas().info(0).flags(),
            static_cast<unsigned>(AREA_PERSONAL | AREA_READONLY | AREA_ACTIVE));
  EXPECT_EQ(areas().info(1).personalCount(), 1);
  EXPECT_EQ(areas().info(2).personalCount(), 1);
  EXPECT_EQ(store().statusMask(), STATUS_READ | STATUS_PERSONAL | STATUS_MARKED)
      << "the reader keeps read and marked letters of a base";
  // The personal mark is set in the letter's own board, area 1 or 2, and not only in the list of
  // area 0.
  EXPECT_EQ(store().getStatus(1, 0), STATUS_PERSONAL);
  EXPECT_EQ(store().getStatus(2, 0), 0u);
  EXPECT_EQ(store().getStatus(2, 1), STATUS_PERSONAL);
  EXPECT_EQ(store().getStatus(2, 2), 0u);

  LetterSet& pers = letters(0);
  ASSERT_EQ(pers.count(), 2);
  EXPECT_EQ(pers.info(0).subject(), "first");
  // A letter in the personal area still tells the board it comes from.
  EXPECT_EQ(pers.info(0).area(), 1);
  EXPECT_EQ(pers.info(0).index(), 0);
  EXPECT_EQ(pers.info(1).subject(), "second");
  EXPECT_EQ(pers.info(1).area(), 2);
  EXPECT_EQ(pers.info(1).index(), 1);
  EXPECT_EQ(body(pers, 1), "to Sysop");
  EXPECT_TRUE(pers.isPersonal());
}

TEST_F(HudsonTest, WithoutThePersonalAreaTheBoardsStillMarkTheUsersLetters) {
  personalArea = false;
  base.board(1, "ONE").board(2, "TWO");
  base.message(1, "A", "All", "not", "x");
  base.message(1, "A", "SYSOP", "first", "x");
  base.message(2, "A", "sysop", "second", "x");
  open();
  ASSERT_EQ(areas().count(), 2);
  EXPECT_EQ(areas().info(0).title(), "ONE");
  EXPECT_EQ(areas().info(0).personalCount(), 1);
  EXPECT_EQ(areas().info(1).personalCount(), 1);
  // With the personal area off, the first board has index 0, so area 0 is board ONE here.
  EXPECT_EQ(store().getStatus(0, 0), 0u);
  EXPECT_EQ(store().getStatus(0, 1), STATUS_PERSONAL);
  EXPECT_EQ(store().getStatus(1, 0), STATUS_PERSONAL);
  EXPECT_TRUE(letters(1).isPersonal());
}

// An empty user name must not match an empty to-name; otherwise each letter without a recipient
// would be personal.
TEST_F(HudsonTest, WithoutAUserNameNothingIsPersonal) {
  userName = "";
  base.board(1, "ONE");
  base.message(1, "A", "", "empty to-name", "x");
  open();
  EXPECT_EQ(areas().info(0).letterCount(), 0);
}

// The value in lastread.bbs is a message number and not a count: with 150, the letters numbered 1
// and 150 are read, while 151 and 300 are unread, although only four letters exist.
TEST_F(HudsonTest, LastReadMarksTheLettersUpToItsNumber) {
  personalArea = false;
  base.board(1, "ONE").board(2, "TWO");
  base.boards[0].lastRead = 150;
  for (unsigned n : {1u, 150u, 151u, 300u}) base.message(1, "A", "B", "s", "x").number = n;
  base.message(2, "A", "B", "s", "x").number = 2;
  open();
  EXPECT_TRUE(store().isRead(0, 0));
  EXPECT_TRUE(store().isRead(0, 1));
  EXPECT_FALSE(store().isRead(0, 2));
  EXPECT_FALSE(store().isRead(0, 3));
  EXPECT_FALSE(store().isRead(1, 0)) << "board 2 has lastread 0";
  EXPECT_EQ(store().unreadCount(0), 2);
}

TEST_F(HudsonTest, ReadingWritesNothingIntoTheBase) {
  base.board(1, "ONE");
  base.boards[0].lastRead = 1;
  base.message(1, "A", "Sysop", "s", "text one");
  base.message(1, "A", "B", "s", "text two");
  open();
  std::string baseDir = home.path("base");
  // Names and contents are both taken before reading: the names reveal a file that was added, the
  // contents one that was changed.
  std::vector<std::string> names = orvtest::sortedNames(baseDir);
  std::vector<std::string> before;
  for (const std::string& n : names) before.push_back(orvtest::readWhole(baseDir + "/" + n));
  LetterSet& set = letters(1);
  body(set, 0);
  set.markRead();
  body(set, 1);
  set.markRead();
  // The letter set is let go before saving and closing, so that all of the session's work is done
  // when the files are compared.
  core().setLetters(nullptr);
  EXPECT_TRUE(core().saveLastread().ok());
  core().close();
  EXPECT_EQ(orvtest::sortedNames(baseDir), names);
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(orvtest::readWhole(baseDir + "/" + names[i]), before[i]) << names[i];
}

TEST_F(HudsonTest, ReadAndMarkedLettersStayReadAndMarked) {
  base.board(1, "ONE").board(2, "TWO");
  // Marks messages 1 and 2 as read on the first opening. The saved status has to win over this the
  // next time.
  base.boards[0].lastRead = 2;
  base.message(1, "A", "Sysop", "one", "x").number = 1;
  base.message(2, "A", "B", "two", "x").number = 3;
  base.message(1, "A", "B", "three", "x").number = 2;
  base.message(1, "A", "B", "four", "x").number = 4;
  open();
  // Areas: 0 personal, 1 board ONE (messages 1, 2, 4), 2 board TWO (3).
  store().setRead(1, 0, false);  // lastread.bbs says read
  // Message 4 is above the lastread value, so its read mark can only come from the saved status.
  store().setStatus(1, 2, STATUS_READ | STATUS_MARKED);
  store().setRead(2, 0, true);
  // Saved before closing, since the marks set above live in the status store of the open base.
  ASSERT_TRUE(core().saveLastread().ok());
  core().close();
  ASSERT_TRUE(core().openFile(home.path("base"), false).ok());
  // The value in lastread.bbs is still 2, yet the letter stays unread because the user's own
  // status goes first. The personal bit is found by the scan again.
  EXPECT_EQ(store().getStatus(1, 0), STATUS_PERSONAL) << "unread and still the user's";
  // Nobody touched message 2, so it is read through lastread.bbs as before.
  EXPECT_EQ(store().getStatus(1, 1), STATUS_READ);
  EXPECT_EQ(store().getStatus(1, 2), STATUS_READ | STATUS_MARKED);
  EXPECT_EQ(store().getStatus(2, 0), STATUS_READ);
  EXPECT_EQ(areas().info(0).letterCount(), 1);
  core().close();

  // Keyed by message number: a letter added to the board does not shift them.
  base.message(1, "A", "B", "five", "x").number = 5;
  std::string baseDir = home.path("base");
  // The files are written again after the core has closed the base, now with a fourth letter on
  // board ONE.
  ASSERT_TRUE(HudsonBaseBuilder(base).files().writeTo(baseDir));
  ASSERT_TRUE(core().openFile(baseDir, false).ok());
  EXPECT_EQ(store().getStatus(1, 2), STATUS_READ | STATUS_MARKED);
  // Message 5 has no saved status and lies above the lastread value of 2, so it starts unread.
  EXPECT_EQ(store().getStatus(1, 3), 0u);
}

TEST_F(HudsonTest, ListsShowLatin1NamesBeforeTheTextIsRead) {
  personalArea = false;
  base.board(1, "TEXTS");
  base.message(1, "J\xF6rg", "B",
               "Gr\xFC\xDF"
               "e",
               "\x01"
               "CHRS: LATIN-1 2\nText\n");
  base.message(1, "A", "B",
               "Gr\xFC\xDF"
               "e",
               "no hint\n");
  base.message(1, "A", "B", "plain",
               "\x01"
               "CHRS: LATIN-1 2\nText\n");
  open();
  LetterSet& set = letters(0);
  // The name and the subject have bytes above 127, so the character set matters for the list and
  // is looked up before the body is asked for.
  EXPECT_TRUE(set.info(0).latin1());
  EXPECT_FALSE(set.info(1).latin1()) << "code page 437, as the text says nothing";
  EXPECT_FALSE(set.info(2).latin1())
      << "ASCII fields show the same either way; the text is read later";
  body(set, 2);
  EXPECT_TRUE(set.info(2).latin1());
}

// A base whose letters name UTF-8 or another set in their CHRS line: the
// list shows the fields in it before the text is read, the text in UTF-8.
TEST_F(HudsonTest, CharsetLinesNameTheSetOfTextAndFields) {
  personalArea = false;
  base.board(1, "TEXTS");
  base.message(1, "J\xC3\xB6rg", "B", "caf\xC3\xA9",
               "\x01"
               "CHRS: UTF-8 4\ncaf\xC3\xA9\n");
  // The subject and the text are the same word in CP1251, one byte for each letter.
  base.message(1, "A", "B", "\xCF\xF0\xE8\xE2\xE5\xF2",
               "\x01"
               "CHRS: CP1251 2\n\xCF\xF0\xE8\xE2\xE5\xF2\n");
  open();
  LetterSet& set = letters(0);
  const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
  EXPECT_EQ(set.info(0).coding(), TextCoding::Utf8);
  EXPECT_EQ(set.info(0).from(), "J\xC3\xB6rg");
  // The letter names CP1251, but coding() says UTF-8, because fields and text are converted when
  // they are read.
  EXPECT_EQ(set.info(1).coding(), TextCoding::Utf8);
  EXPECT_EQ(set.info(1).subject(), privet);
  set.select(1);
  EXPECT_NE(set.body().find(privet), std::string::npos) << set.body();
  EXPECT_EQ(set.coding(), TextCoding::Utf8);
}

// Damaged bases are said with the base's message and directory; the
// reader goes on.
// Letters of boards that take turns in msghdr.bbs: each board lists its own
// in file order, whichever board was listed before and however often.
TEST_F(HudsonTest, InterleavedBoardsListTheirOwnLetters) {
  personalArea = false;
  base.board(1, "ONE").board(2, "TWO").board(3, "THREE");
  for (int i = 0; i < 12; ++i) {
    // The remainder of i by 3 picks the board: letters 0, 3, 6, 9 go to ONE, 1, 4, 7, 10 to TWO
    // and 2, 5, 8, 11 to THREE.
    HudsonBase::Message& m = base.message(1 + i % 3, "A", "B", "s" + std::to_string(i), "text");
    m.deleted = i == 4;  // the second of board 2
  }
  open();
  // Looks the area up by title and returns the subjects in list order. An unknown title gives an
  // empty list, which fails the comparison.
  auto subjects = [this](const std::string& name) {
    int a = -1;
    for (int i = 0; i < areas().count(); ++i)
      if (areas().info(i).title() == name) a = i;
    std::vector<std::string> out;
    if (a < 0) return out;
    LetterSet& set = letters(a);
    for (int i = 0; i < set.count(); ++i) out.emplace_back(set.info(i).subject());
    return out;
  };
  using Subjects = std::vector<std::string>;
  // The second round lists the same boards again, after others were listed in between, to show
  // that nothing kept from an earlier listing spoils a later one.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(subjects("THREE"), (Subjects{"s2", "s5", "s8", "s11"}));
    EXPECT_EQ(subjects("ONE"), (Subjects{"s0", "s3", "s6", "s9"}));
    EXPECT_EQ(subjects("TWO"), (Subjects{"s1", "s7", "s10"}));
  }
  EXPECT_TRUE(core().drivers()->takeFailure().ok());
}

// The thread order finds replies by their ^AMSGID and ^AREPLY lines.
TEST_F(HudsonTest, ThreadsFollowTheMsgidAndReplyLines) {
  personalArea = false;
  base.board(1, "ONE");
  // The reply stands before the letter it answers, so file order alone would show BOB first.
  base.message(1, "BOB", "ANN", "Boats", "\x01MSGID: 2:240/2 b2\r\x01REPLY: 2:240/1 a1\rYes.\r");
  base.message(1, "ANN", "ALL", "Boats", "\x01MSGID: 2:240/1 a1\rWho has one?\r");
  open();
  LetterSet& set = letters(0);
  set.sort(LetterSet::Order::Thread);
  ASSERT_EQ(set.count(), 2);
  EXPECT_EQ(set.info(0).from(), "ANN");
  // Depth 1 marks a direct reply to the letter above it.
  EXPECT_EQ(set.depth(1), 1);
  EXPECT_EQ(set.info(1).from(), "BOB");
}

// Adds a way to spoil single files of a base before it is opened. The checks expect a message that
// ends with the base's directory.
class HudsonDamage : public HudsonTest {
 protected:
  // Builds the base, lets damage change its files, and opens it.
  Status openDamaged(const std::function<void(orvtest::FileSet&)>& damage) {
    // The files are changed in memory and then written, so each case starts from a sound base and
    // shows one kind of damage.
    orvtest::FileSet files = HudsonBaseBuilder(base).files();
    damage(files);
    // The base opened by the case before must be closed before its directory is deleted.
    core().close();
    // The whole directory is replaced so that no file from the case before is left behind.
    platform::removeTree(baseDir);
    home.makeDir("base");
    files.writeTo(baseDir);
    configure(true);
    return core().openFile(baseDir, false);
  }
  std::string named(const char* text) { return std::string(text) + " (" + baseDir + ")"; }
  // Can be set up here because home belongs to the base class and is therefore built first.
  const std::string baseDir = home.path("base");
};

TEST_F(HudsonDamage, DamagedBasesAreRefusedOrCutShort) {
  base.board(1, "ONE");
  base.message(1, "A", "Sysop", "s", "text");
  base.message(1, "A", "Sysop", "s", "text");
  base.message(2, "A", "B", "other board", "text");
  using orvtest::FileSet;
  // Without an open service there is no listing to find the files in.
  {
    HudsonDriver driver(core().driverContext(0));
    EXPECT_EQ(driver.status().text(), "Could not open info file.");
  }
  EXPECT_EQ(openDamaged([](FileSet& f) { f.find("MSGINFO.BBS")->resize(405); }).message(),
            named("Could not read info file."));
  // A short msginfo.bbs refuses the base as a whole; no area list is left behind.
  EXPECT_EQ(core().areas(), nullptr);
  // The second personal letter is missing from msgidx.bbs.
  EXPECT_EQ(openDamaged([](FileSet& f) { f.find("MSGIDX.BBS")->resize(3); }).message(),
            named("Message Base corrupt."));
  EXPECT_EQ(core().areas(), nullptr);
  // A text cut short: the letter is empty and the failure is said once.
  ASSERT_TRUE(openDamaged([](FileSet& f) { f.find("MSGTXT.BBS")->resize(100); }).ok());
  EXPECT_EQ(body(letters(1), 0), "");
  // Opening succeeded, so the damage shows only when the text is read. The failure is then kept
  // until someone takes it.
  EXPECT_EQ(core().drivers()->takeFailure().message(), named("Could not get next letter."));
  EXPECT_TRUE(core().drivers()->takeFailure().ok());
  // The letter set goes before the next openDamaged() closes the base it reads from.
  core().setLetters(nullptr);
  // msginfo.bbs counts all three letters in board 1; msghdr.bbs has two there:
  // the letter list ends with the letters that could be read.
  ASSERT_TRUE(openDamaged([this](FileSet& f) {
                // A copy is changed so that only msginfo.bbs claims a third letter, while the
                // headers and the description for the next case stay as they were.
                HudsonBase more = base;
                more.activeCounts[1] = 3;
                *f.find("MSGINFO.BBS") = HudsonBaseBuilder(more).msgInfo();
              }).ok());
  // The count comes from the headers that were found and not from the three that were announced,
  // so no empty letter is listed.
  EXPECT_EQ(letters(1).count(), 2);
  EXPECT_EQ(core().drivers()->takeFailure().message(), named("Header file corrupt."));
  core().setLetters(nullptr);
  // With the personal area off, a list that names no usable board leaves no area at all. The
  // comment and board 300 are both dropped, and the base is refused.
  personalArea = false;
  EXPECT_EQ(
      openDamaged([](FileSet& f) { *f.find("AREAS.BBS") = "; none\r\n300 FAR\r\n"; }).message(),
      named("Could not read any area."));
}

}  // namespace
