// Tests of reading a Unix mailbox through the mail core: the one area, the
// headers of the letters, their texts and read state, and the real mailbox.

#include "drivers/unixmail/UnixMailDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/Config.h"
#include "core/AreaInfo.h"
#include "core/AreaSet.h"
#include "core/LetterInfo.h"
#include "core/LetterSet.h"
#include "core/MailCore.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "status/StatusStore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Mbox.h"
#include "tests/support/TempDir.h"

namespace {

class UnixMailTest : public testing::Test {
 protected:
  // Writes bytes as dir/mail/inbox and opens it as the UnixMail file.
  void openBytes(const std::string& bytes) {
    if (!orvtest::exists(home->path("mail"))) home->makeDir("mail");
    ASSERT_TRUE(orvtest::writeWhole(home->path("mail/inbox"), bytes));
    openFile(home->path("mail/inbox"));
  }
  void open() { openBytes(orvtest::MboxBuilder(box).text()); }
  void openFile(const std::string& path) {
    home->config().set(SLOT_USER_NAME, "John Doe");
    home->config().set(SLOT_UNIX_MAIL, path);
    ASSERT_EQ(core().openFile(path, true), 0);
    core().areas()->select(0);
    core().areas()->openLetters();
  }
  MailCore& core() { return home->core(); }

  LetterSet& letters() { return *core().letters(); }
  const LetterInfo& letter(int i) { return letters().info(i); }
  std::string body(int i) {
    letters().select(i);
    return letters().body();
  }
  StatusStore& store() {
    return *core().drivers()->statusStoreOf(core().drivers()->readingDriver());
  }

  std::unique_ptr<CoreHome> home = std::make_unique<CoreHome>();
  orvtest::Mbox box;
};

TEST_F(UnixMailTest, TheMailboxIsOneInternetArea) {
  box.letter("a@example.org", "b@example.org", "one", "x\n");
  box.letter("a@example.org", "b@example.org", "two", "x\n");
  open();
  EXPECT_EQ(core().drivers()->formatName(), std::string("Unix Mail"));
  EXPECT_FALSE(core().drivers()->marksPersonal());
  EXPECT_EQ(core().config().get(SLOT_SYSTEMNAME), std::string("Unix Mail File"));
  EXPECT_EQ(core().config().get(SLOT_ALIASNAME), std::string("John Doe"));
  ASSERT_EQ(core().areas()->count(), 1);
  const AreaInfo& a = core().areas()->info(0);
  EXPECT_EQ(a.number(), "PERS");
  EXPECT_EQ(a.name(), "PERSONAL");
  EXPECT_EQ(a.title(), "Letters addressed to you");
  EXPECT_EQ(a.kindName(), "Unix");
  EXPECT_EQ(a.flags(), 0x34u);
  EXPECT_EQ(a.letterCount(), 2);
  EXPECT_EQ(a.personalCount(), 2);
  EXPECT_EQ(a.maxNameLength(), 80);
  EXPECT_EQ(a.maxSubjectLength(), 99);
  EXPECT_EQ(store().statusMask(), STATUS_READ | STATUS_MARKED) << "the reader keeps both";
  EXPECT_EQ(letter(1).number(), 2);
  EXPECT_EQ(letter(1).index(), 1);
  EXPECT_EQ(letter(1).attributes(), static_cast<unsigned>(ATTR_PRIVATE));
}

TEST_F(UnixMailTest, AnEmptyMailboxIsOneEmptyArea) {
  openBytes("");
  ASSERT_EQ(core().areas()->count(), 1);
  EXPECT_EQ(core().areas()->info(0).flags(), 0x34u);
  EXPECT_EQ(core().areas()->info(0).letterCount(), 0);
  EXPECT_EQ(letters().count(), 0);
}

TEST_F(UnixMailTest, AddressFormsGiveNameAndAddress) {
  static const struct {
    const char* from;
    const char* name;     // the From name shown
    const char* address;  // the sender's Internet address, "" for none
    const char* to;       // a To header of the same form
    const char* toShown;
  } cases[] = {
      {"Alice Smith <alice@example.org>", "Alice Smith", "alice@example.org",
       "Alice Smith <alice@example.org>", "Alice Smith"},
      {"alice@example.org (Alice Smith)", "Alice Smith", "alice@example.org",
       "alice@example.org (Alice Smith)", "Alice Smith"},
      {"\"Smith, Alice\" <alice@example.org>", "Smith, Alice", "alice@example.org",
       "\"Bob\" <bob@example.org>", "Bob"},
      {"alice@example.org", "alice@example.org", "alice@example.org", "bob@example.org",
       "bob@example.org"},
      {"Alice", "Alice", "", "Bob", "Bob"},
      {"<alice@example.org>", "alice@example.org", "alice@example.org", "<bob@example.org>",
       "bob@example.org"},
      {"2:240/1.5 (Fido User)", "Fido User", "", "x", "x"},
  };
  for (const auto& c : cases) box.letter(c.from, c.to, "s", "x\n");
  open();
  ASSERT_EQ(letters().count(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const LetterInfo& l = letter(static_cast<int>(i));
    SCOPED_TRACE(cases[i].from);
    EXPECT_EQ(l.from(), cases[i].name);
    EXPECT_EQ(l.to(), cases[i].toShown);
    std::optional<std::string> address = l.netAddress().format(true);
    EXPECT_EQ(address.value_or(""), cases[i].address);
  }
  EXPECT_EQ(letter(6).netAddress().format(false), std::optional<std::string>("2:240/1.5"));
}

TEST_F(UnixMailTest, CharsetDecidesLatin1) {
  static const struct {
    const char* contentType;  // nullptr: no Content-Type header
    const char* extra;        // another header line, nullptr for none
    bool latin1;
  } cases[] = {
      {nullptr, nullptr, true},
      {"text/plain; charset=us-ascii", nullptr, false},
      {"text/plain; charset=\"ISO-8859-1\"", nullptr, true},
      {"text/plain; charset=ISO-8859-15", nullptr, true},
      {"text/plain; charset=windows-1252", nullptr, true},
      {"text/plain; charset=utf-8", nullptr, false},
      {"text/plain", nullptr, true},
      {nullptr, "Content-Type: text/plain;\n\tcharset=us-ascii", false},
  };
  for (const auto& c : cases) {
    orvtest::Mbox::Letter& m = box.letter("a@example.org", "b", "s", "x\n");
    if (c.contentType) m.contentType = c.contentType;
    if (c.extra) m.extraHeaders.push_back(c.extra);
  }
  open();
  ASSERT_EQ(letters().count(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(letter(static_cast<int>(i)).latin1(), cases[i].latin1) << "case " << i;
}

TEST_F(UnixMailTest, StatusSubjectsAndSeparators) {
  box.letter("a@example.org", "b", "Re: Lunch", "x\n").status = "RO";
  box.letter("a@example.org", "b", "RE: again", "x\n").status = "O";
  box.letter("a@example.org", "b", "Re:tight", "x\n");
  orvtest::Mbox::Letter& from = box.letter("a@example.org", "b", "body from",
                                         "before\nFrom the desk of nobody\nafter\n");
  from.escapeFrom = false;
  box.letter("a@example.org", "b", "quoted from", "before\nFrom here\nafter\n");
  open();
  ASSERT_EQ(letters().count(), 6) << "an unquoted From line in a body starts a letter";
  EXPECT_EQ(letter(0).subject(), "Lunch");
  EXPECT_EQ(letter(1).subject(), "again");
  EXPECT_EQ(letter(2).subject(), "Re:tight");
  EXPECT_TRUE(store().isRead(0, 0));
  EXPECT_FALSE(store().isRead(0, 1));
  EXPECT_FALSE(store().isRead(0, 2));
  EXPECT_EQ(letter(3).subject(), "body from");
  EXPECT_EQ(letter(4).from(), "") << "the split-off part has no headers";
  EXPECT_EQ(letter(5).subject(), "quoted from");
  EXPECT_NE(body(5).find("\n>From here\n"), std::string::npos);
}

TEST_F(UnixMailTest, HeaderLinesBecomeControlLinesOfTheText) {
  orvtest::Mbox::Letter& m = box.letter("Alice <a@example.org>", "b@example.org", "hi",
                                      "Hello\n\nBye\n\n\n");
  m.date = "Mon, 15 Jan 2024 12:00:00 +0000";
  open();
  EXPECT_EQ(letter(0).date(), "Mon, 15 Jan 2024 12:00:00 +0000");
  EXPECT_EQ(body(0),
            "\x01" "From: Alice <a@example.org>\n"
            "\x01" "To: b@example.org\n"
            "\x01" "Subject: hi\n"
            "\x01" "Date: Mon, 15 Jan 2024 12:00:00 +0000\n"
            "\x01\n"
            "Hello\n\nBye");
}

TEST_F(UnixMailTest, CrLfReadsLikeLf) {
  box.preamble = "not part of any letter\n";
  box.letter("Alice <a@example.org>", "Bob <b@example.org>", "Re: one", "Line 1\nLine 2\n")
      .status = "RO";
  box.letter("c@example.org", "d@example.org", "two", "Text\n").contentType =
      "text/plain; charset=us-ascii";
  std::string lf = orvtest::MboxBuilder(box).text();
  box.crlf = true;
  std::string crlf = orvtest::MboxBuilder(box).text();
  ASSERT_NE(lf, crlf);

  openBytes(lf);
  std::vector<std::string> seen;
  for (int i = 0; i < letters().count(); ++i) {
    const LetterInfo& l = letter(i);
    seen.push_back(l.from() + "|" + l.to() + "|" + l.subject() + "|" + l.date() + "|" +
                   (l.latin1() ? "L" : "-") + (store().isRead(0, i) ? "R" : "-") + "|" +
                   body(i));
  }
  core().setLetters(nullptr);
  core().close();
  home = std::make_unique<CoreHome>();

  openBytes(crlf);
  ASSERT_EQ(letters().count(), static_cast<int>(seen.size()));
  for (int i = 0; i < letters().count(); ++i) {
    const LetterInfo& l = letter(i);
    EXPECT_EQ(l.from() + "|" + l.to() + "|" + l.subject() + "|" + l.date() + "|" +
                  (l.latin1() ? "L" : "-") + (store().isRead(0, i) ? "R" : "-") + "|" + body(i),
              seen[i]);
  }
  EXPECT_EQ(seen[0].substr(0, 24), "Alice|Bob|one|Mon, 15 Ja");
}

TEST_F(UnixMailTest, TheRealMailboxOpensWithItsSixteenLetters) {
  std::string real = std::string(ORV_SOURCE_DIR) + "/../shared/realdata/mailarc-1.mbox";
  if (!orvtest::exists(real)) GTEST_SKIP() << "no real mailbox at " << real;
  // The shared copy is read-only, and the reader lists only files it may
  // write; a private copy keeps the test independent of that.
  std::string mailDir = home->makeDir("mail");
  ASSERT_TRUE(orvtest::writeWhole(mailDir + "/mailarc-1.mbox", orvtest::readWhole(real)));
  openFile(mailDir + "/mailarc-1.mbox");
  ASSERT_EQ(letters().count(), 16);
  static const struct {
    int i;
    const char* from;
    const char* address;
    const char* subject;
    bool latin1;
  } cases[] = {
      {0, "Douglas Blank", "dblank@comp.uark.edu", "Serial Interface", false},
      {1, "Timothy B. Gold", "goldt@et.byu.edu", "Interrupt Handler for Serial communication",
       true},
      {2, "Aaron Edsinger", "aarone@sirius.com", "Serial Interface", true},
      {5, "Christina Willrich & Richard Man", "someone@imagecraft.com",
       "icc11 Handyboard library available", false},
      {11, "Aaron Edsinger", "aarone@sirius.com", "output to file", true},
      {15, "brian-c@technologist.com", "brian-c@technologist.com", "Steppers", true},
  };
  for (const auto& c : cases) {
    const LetterInfo& l = letter(c.i);
    SCOPED_TRACE(c.i);
    EXPECT_EQ(l.from(), c.from);
    EXPECT_EQ(l.netAddress().format(true).value_or(""), c.address);
    EXPECT_EQ(l.subject(), c.subject);
    EXPECT_EQ(l.latin1(), c.latin1);
  }
  EXPECT_EQ(letter(0).to(), "Aaron Edsinger");
  EXPECT_EQ(letter(2).to(), "handy");
  EXPECT_EQ(letter(2).date(), "Wed, 1 Jul 1998 02:06:39 +0100");
  int read = 0;
  for (int i = 0; i < 16; ++i) read += store().isRead(0, i) ? 1 : 0;
  EXPECT_EQ(read, 2);
  EXPECT_TRUE(store().isRead(0, 5));
  EXPECT_TRUE(store().isRead(0, 14));
  EXPECT_EQ(core().areas()->unreadCount(), 14);
  std::string text = body(0);
  EXPECT_EQ(text.substr(0, 11), "\x01Received: ");
  EXPECT_NE(text.find("\n\x01\nAaron Edsinger wrote:\n"), std::string::npos);
}

TEST_F(UnixMailTest, ReadingWritesNothingIntoTheMailbox) {
  box.letter("a@example.org", "b", "one", "x\n").status = "O";
  std::string bytes = orvtest::MboxBuilder(box).text();
  openBytes(bytes);
  body(0);
  letters().markRead();
  core().setLetters(nullptr);
  EXPECT_TRUE(core().saveLastread());
  core().close();
  EXPECT_EQ(orvtest::sortedNames(home->path("mail")), std::vector<std::string>{"inbox"});
  EXPECT_EQ(orvtest::readWhole(home->path("mail/inbox")), bytes);
}

TEST(UnixMailDeathTest, AMissingMailboxIsFatal) {
  CoreHome home;
  home.config().set(SLOT_UNIX_MAIL, home.path("inbox"));
  // No service is open, so the mailbox cannot be found in a listing.
  EXPECT_DEATH(UnixMailDriver driver(home.core()), "Could not open mail file\\.");
}

}  // namespace
