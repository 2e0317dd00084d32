// Tests of reading a Unix mailbox through the mail core: the one area, the
// headers of the letters, their texts and read state, and the real mailbox.

#include "drivers/unixmail/UnixMailDriver.h"

#include <gtest/gtest.h>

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
#include "platform/Files.h"
#include "status/StatusStore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Mbox.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

// Gives each test a private CoreHome and an mbox builder. A test adds letters to box, then open()
// writes them to a file and drives the core through options, openFile, area 0 and openLetters;
// after that letters(), letter(), body() and store() look into the live core. A test that reads
// the mailbox twice releases the letters, closes the core and opens the file again.
class UnixMailTest : public testing::Test {
 protected:
  // Writes bytes as dir/mail/inbox and opens it as the UnixMail file.
  void openBytes(const std::string& bytes) {
    // A test may have made the directory itself before calling this, as
    // TheStatusOfAnotherMailboxIsNotTaken does, so it is made only when it is not there.
    if (!orvtest::exists(home->path("mail"))) home->makeDir("mail");
    ASSERT_TRUE(orvtest::writeWhole(home->path("mail/inbox"), bytes));
    openFile(home->path("mail/inbox"));
  }
  void open() { openBytes(orvtest::MboxBuilder(box).text()); }
  // Opens a private copy of the real mailbox "name" (the shared copy is
  // read-only, and the reader lists only files it may write); false, with
  // the test skipped, when the real data is not there.
  bool openReal(const std::string& name) {
    // The real mailboxes lie beside the source tree, not in it, so a checkout may well lack them.
    // The caller turns false into a skip.
    std::string real = std::string(ORV_SOURCE_DIR) + "/../shared/realdata/" + name;
    if (!orvtest::exists(real)) return false;
    std::string mailDir = home->makeDir("mail");
    // ASSERT_TRUE needs a function that returns void, so a failed copy is recorded with
    // EXPECT_TRUE. The result is false only when the real file is missing.
    EXPECT_TRUE(orvtest::writeWhole(mailDir + "/" + name, orvtest::readWhole(real)));
    openFile(mailDir + "/" + name);
    return true;
  }
  // Sets the user name and the mailbox path before the core opens the file; the name comes back as
  // the session's alias. Area 0 is selected before its letters are opened, and letters() may be
  // used only after that, as it dereferences the core's letter set. Calling this again after
  // core().close() reopens a mailbox in the same home, with whatever status was saved there.
  void openFile(const std::string& path) {
    home->options().set(SLOT_USER_NAME, "John Doe");
    home->options().set(SLOT_UNIX_MAIL, path);
    // A fatal failure leaves only this helper, before an area is selected; the calling test itself
    // runs on.
    ASSERT_TRUE(core().openFile(path, true).ok());
    core().areas()->select(0);
    core().areas()->openLetters();
  }
  MailCore& core() { return home->core(); }

  // Dereferences the core's current set, so it must not be called between
  // core().setLetters(nullptr) and the next openLetters().
  LetterSet& letters() { return *core().letters(); }
  const LetterInfo& letter(int i) { return letters().info(i); }
  // Fetching a text moves the selection to letter i. What is asked of the letter set afterwards,
  // such as rawBody(), lastBody() or attachments(), is then about this letter.
  std::string body(int i) {
    letters().select(i);
    return letters().body();
  }
  // Asks the core for the store each time instead of keeping a pointer, so it also fits after a
  // reopen. Its methods take area and letter as indexes from 0: isRead(0, 1) is the second letter
  // of the only area.
  StatusStore& store() {
    return *core().drivers()->statusStoreOf(core().drivers()->readingDriver());
  }

  // Held by pointer so that a test can throw the whole home away and start with a fresh one, as
  // CrLfReadsLikeLf does between its two readings.
  std::unique_ptr<CoreHome> home = std::make_unique<CoreHome>();
  // Becomes bytes only when MboxBuilder(box).text() runs, so a letter can still be changed through
  // the reference letter() returns. The tests finish with each reference before they add the next
  // letter.
  orvtest::Mbox box;
};

TEST_F(UnixMailTest, TheMailboxIsOneInternetArea) {
  box.letter("a@example.org", "b@example.org", "one", "x\n");
  box.letter("a@example.org", "b@example.org", "two", "x\n");
  open();
  EXPECT_EQ(core().drivers()->formatName(), std::string("Unix Mail"));
  EXPECT_FALSE(core().drivers()->marksPersonal());
  EXPECT_EQ(core().session().systemName, std::string("Unix Mail File"));
  EXPECT_EQ(core().session().aliasName, std::string("John Doe"));
  ASSERT_EQ(core().areas()->count(), 1);
  const AreaInfo& a = core().areas()->info(0);
  // The mailbox is its own area, by its file name.
  EXPECT_EQ(a.number(), "MAIL");
  EXPECT_EQ(a.name(), "inbox");
  EXPECT_EQ(a.title(), a.name());
  EXPECT_EQ(a.kindName(), "Unix");
  EXPECT_EQ(a.flags(), 0x34u);
  EXPECT_EQ(a.letterCount(), 2);
  EXPECT_EQ(a.personalCount(), 2);
  EXPECT_EQ(a.maxNameLength(), 80);
  EXPECT_EQ(a.maxSubjectLength(), 99);
  EXPECT_EQ(store().statusMask(), STATUS_READ | STATUS_MARKED) << "the reader keeps both";
  // Numbers start at 1 and indexes at 0, so the second letter has number 2 and index 1.
  EXPECT_EQ(letter(1).number(), 2);
  EXPECT_EQ(letter(1).index(), 1);
  EXPECT_EQ(letter(1).attributes(), static_cast<unsigned>(ATTR_PRIVATE));
}

// A file of zero bytes still opens: it gives the same single area with the same flags, and opening
// its letters gives an empty set, not a failure.
TEST_F(UnixMailTest, AnEmptyMailboxIsOneEmptyArea) {
  openBytes("");
  ASSERT_EQ(core().areas()->count(), 1);
  EXPECT_EQ(core().areas()->info(0).flags(), 0x34u);
  EXPECT_EQ(core().areas()->info(0).letterCount(), 0);
  EXPECT_EQ(letters().count(), 0);
}

// Runs each way of writing an address through both From and To. Without a display name the address
// itself is shown; with neither an Internet address nor brackets, as in "Alice", the words are the
// name and there is no address.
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
  // Letters keep the order of the table, so letter i belongs to cases[i]. The count check before
  // the loop guards that pairing.
  for (const auto& c : cases) box.letter(c.from, c.to, "s", "x\n");
  open();
  ASSERT_EQ(letters().count(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const LetterInfo& l = letter(static_cast<int>(i));
    SCOPED_TRACE(cases[i].from);
    EXPECT_EQ(l.from(), cases[i].name);
    EXPECT_EQ(l.to(), cases[i].toShown);
    // Yields no value when the sender has no Internet address; value_or("") maps that to the ""
    // used in the table.
    std::optional<std::string> address = l.netAddress().format(true);
    EXPECT_EQ(address.value_or(""), cases[i].address);
  }
  // The Fido sender had no address when asked with true above; with false the same letter gives
  // "2:240/1.5". The index 6 is the last row of the table, so it must follow if rows are added
  // before it.
  EXPECT_EQ(letter(6).netAddress().format(false), std::optional<std::string>("2:240/1.5"));
}

// Checks the flags as the list has them, with no text fetched, since fetching can change the
// coding. A missing header and a missing charset both count as Latin-1, us-ascii sets neither
// flag, and ISO-8859-15 and windows-1252 are listed as Latin-1 too. Quotes and letter case around
// the charset make no difference.
TEST_F(UnixMailTest, CharsetDecidesLatin1) {
  static const struct {
    const char* contentType;  // nullptr: no Content-Type header
    const char* extra;        // another header line, nullptr for none
    bool latin1;
    bool utf8 = false;
  } cases[] = {
      {nullptr, nullptr, true},
      {"text/plain; charset=us-ascii", nullptr, false},
      {"text/plain; charset=\"ISO-8859-1\"", nullptr, true},
      {"text/plain; charset=ISO-8859-15", nullptr, true},
      {"text/plain; charset=windows-1252", nullptr, true},
      {"text/plain; charset=utf-8", nullptr, false, true},
      {"text/plain; charset=\"UTF-8\"", nullptr, false, true},
      {"text/plain", nullptr, true},
      {nullptr, "Content-Type: text/plain;\n\tcharset=us-ascii", false},
  };
  for (const auto& c : cases) {
    orvtest::Mbox::Letter& m = box.letter("a@example.org", "b", "s", "x\n");
    if (c.contentType) m.contentType = c.contentType;
    // The last row brings its Content-Type this way to get a folded header: the charset stands on
    // the continuation line after a tab and must still be found.
    if (c.extra) m.extraHeaders.push_back(c.extra);
  }
  open();
  ASSERT_EQ(letters().count(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(letter(static_cast<int>(i)).latin1(), cases[i].latin1) << "case " << i;
    EXPECT_EQ(letter(static_cast<int>(i)).utf8(), cases[i].utf8) << "case " << i;
  }
}

// Five letters go in and six come out. The unquoted "From the desk of nobody" line splits the
// fourth, so "quoted from" moves from index 4 to index 5.
TEST_F(UnixMailTest, StatusSubjectsAndSeparators) {
  box.letter("a@example.org", "b", "Re: Lunch", "x\n").status = "RO";
  box.letter("a@example.org", "b", "RE: again", "x\n").status = "O";
  box.letter("a@example.org", "b", "Re:tight", "x\n");
  orvtest::Mbox::Letter& from =
      box.letter("a@example.org", "b", "body from", "before\nFrom the desk of nobody\nafter\n");
  // Keeps the builder from putting ">" before the body's From line, which is what makes the reader
  // take it for a separator.
  from.escapeFrom = false;
  box.letter("a@example.org", "b", "quoted from", "before\nFrom here\nafter\n");
  open();
  ASSERT_EQ(letters().count(), 6) << "an unquoted From line in a body starts a letter";
  // "Re: " goes in any of the tested cases, upper or mixed, but only with the space after it:
  // "Re:tight" stays whole.
  EXPECT_EQ(letter(0).subject(), "Lunch");
  EXPECT_EQ(letter(1).subject(), "again");
  EXPECT_EQ(letter(2).subject(), "Re:tight");
  // "RO" holds an R and is read; "O" alone and no Status header at all are both unread.
  EXPECT_TRUE(store().isRead(0, 0));
  EXPECT_FALSE(store().isRead(0, 1));
  EXPECT_FALSE(store().isRead(0, 2));
  EXPECT_EQ(letter(3).subject(), "body from");
  EXPECT_EQ(letter(4).from(), "") << "the split-off part has no headers";
  EXPECT_EQ(letter(5).subject(), "quoted from");
  // The builder quoted this line as ">From here", and the reader shows it as it stands in the
  // file, without taking the ">" off.
  EXPECT_NE(body(5).find("\n>From here\n"), std::string::npos);
}

TEST_F(UnixMailTest, HeaderLinesBecomeControlLinesOfTheText) {
  orvtest::Mbox::Letter& m =
      box.letter("Alice <a@example.org>", "b@example.org", "hi", "Hello\n\nBye\n\n\n");
  m.date = "Mon, 15 Jan 2024 12:00:00 +0000";
  open();
  EXPECT_EQ(letter(0).date(), "Mon, 15 Jan 2024 12:00:00 +0000");
  // Each header line gets \x01 in front, and a line with \x01 alone stands for the blank line
  // after the header. The line ends after "Bye" are dropped, while the blank line inside the text
  // stays. "\x01" is a literal of its own because the F of From and the D of Date are hex digits
  // and would be read as part of the escape.
  EXPECT_EQ(body(0),
            "\x01"
            "From: Alice <a@example.org>\n"
            "\x01"
            "To: b@example.org\n"
            "\x01"
            "Subject: hi\n"
            "\x01"
            "Date: Mon, 15 Jan 2024 12:00:00 +0000\n"
            "\x01\n"
            "Hello\n\nBye");
}

// Reads the same box twice, once with each kind of line end, and compares everything a reader
// sees: names, subject, date, charset flag, read state and text. The preamble before the first
// separator must not become a letter in either form.
TEST_F(UnixMailTest, CrLfReadsLikeLf) {
  box.preamble = "not part of any letter\n";
  box.letter("Alice <a@example.org>", "Bob <b@example.org>", "Re: one", "Line 1\nLine 2\n").status =
      "RO";
  box.letter("c@example.org", "d@example.org", "two", "Text\n").contentType =
      "text/plain; charset=us-ascii";
  std::string lf = orvtest::MboxBuilder(box).text();
  box.crlf = true;
  std::string crlf = orvtest::MboxBuilder(box).text();
  // Makes sure the crlf switch really changed the bytes; otherwise the test would compare a file
  // with itself.
  ASSERT_NE(lf, crlf);

  openBytes(lf);
  std::vector<std::string> seen;
  for (int i = 0; i < letters().count(); ++i) {
    const LetterInfo& l = letter(i);
    seen.push_back(std::string(l.from()) + "|" + std::string(l.to()) + "|" +
                   std::string(l.subject()) + "|" + std::string(l.date()) + "|" +
                   (l.latin1() ? "L" : "-") + (store().isRead(0, i) ? "R" : "-") + "|" + body(i));
  }
  // The letters are released before the core closes, the order kept throughout these tests. The
  // new home then gives the second reading an empty directory and no status from the first.
  core().setLetters(nullptr);
  core().close();
  home = std::make_unique<CoreHome>();

  openBytes(crlf);
  ASSERT_EQ(letters().count(), static_cast<int>(seen.size()));
  for (int i = 0; i < letters().count(); ++i) {
    const LetterInfo& l = letter(i);
    EXPECT_EQ(std::string(l.from()) + "|" + std::string(l.to()) + "|" + std::string(l.subject()) +
                  "|" + std::string(l.date()) + "|" + (l.latin1() ? "L" : "-") +
                  (store().isRead(0, i) ? "R" : "-") + "|" + body(i),
              seen[i]);
  }
  // Comparing the two readings alone would pass if both were wrong in the same way, so one result
  // is pinned. "Alice|Bob|one|" is 14 characters and "Mon, 15 Ja" another 10, which makes 24; the
  // "Re: " is already gone from the subject.
  EXPECT_EQ(seen[0].substr(0, 24), "Alice|Bob|one|Mon, 15 Ja");
}

TEST_F(UnixMailTest, TheRealMailboxOpensWithItsSixteenLetters) {
  if (!openReal("mailarc-1.mbox"))
    GTEST_SKIP() << "no real mailbox mailarc-1.mbox in ../shared/realdata";
  ASSERT_EQ(letters().count(), 16);
  // Picks letters whose From lines and charsets differ. The last has no display name, so its
  // address appears in both columns.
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
  // Exactly two letters are read, and the checks below name them as 5 and 14. The area's unread
  // count must agree: 16 - 2 = 14.
  int read = 0;
  for (int i = 0; i < 16; ++i) read += store().isRead(0, i) ? 1 : 0;
  EXPECT_EQ(read, 2);
  EXPECT_TRUE(store().isRead(0, 5));
  EXPECT_TRUE(store().isRead(0, 14));
  EXPECT_EQ(core().areas()->unreadCount(), 14);
  std::string text = body(0);
  // One control character and the ten of "Received: " make 11: the text starts with the file's
  // first header line, not with a chosen few.
  EXPECT_EQ(text.substr(0, 11), "\x01Received: ");
  EXPECT_NE(text.find("\n\x01\nAaron Edsinger wrote:\n"), std::string::npos);
}

// Reads a letter, marks it read and saves, then compares the mailbox byte by byte. The Status
// header must still be "O", as read state is kept elsewhere.
TEST_F(UnixMailTest, ReadingWritesNothingIntoTheMailbox) {
  box.letter("a@example.org", "b", "one", "x\n").status = "O";
  std::string bytes = orvtest::MboxBuilder(box).text();
  openBytes(bytes);
  body(0);
  letters().markRead();
  core().setLetters(nullptr);
  // Saving works with the letters already released, but it has to come before close().
  EXPECT_TRUE(core().saveLastread().ok());
  core().close();
  // Listing the directory also catches a side file or a leftover temporary file next to the
  // mailbox, which comparing the bytes alone would miss.
  EXPECT_EQ(orvtest::sortedNames(home->path("mail")), std::vector<std::string>{"inbox"});
  EXPECT_EQ(orvtest::readWhole(home->path("mail/inbox")), bytes);
}

// Never calls body(), so names, subjects and coding must be right from the headers alone. An
// encoded word or raw UTF-8 bytes in a header make the letter Utf8 even without a charset, while
// raw Latin-1 bytes in a Latin-1 letter are passed on unchanged: \xfc stays one byte. A folded
// subject gets one space for the line end and tab, and "Re: " is cut off before an encoded word
// too.
TEST_F(UnixMailTest, ListFieldsAreDecodedBeforeALetterIsOpened) {
  static const struct {
    const char* what;
    const char* from;         // nullptr: no From header
    const char* subject;      // the Subject header, "\n\t" folds it
    const char* contentType;  // nullptr: none
    const char* shownFrom;
    const char* shownSubject;
    TextCoding coding;
  } cases[] = {
      {"encoded words", "=?UTF-8?Q?J=C3=B6rg?= <j@example.de>", "=?utf-8?b?R3LDvMOfZQ==?=", nullptr,
       "J\xc3\xb6rg",
       "Gr\xc3\xbc\xc3\x9f"
       "e",
       TextCoding::Utf8},
      {"Re: before an encoded word", "a@example.org", "Re: =?iso-8859-1?q?caf=E9?=", nullptr,
       "a@example.org", "caf\xc3\xa9", TextCoding::Utf8},
      {"a folded subject", "Alice <a@example.org>", "A subject\n\tthat is folded", nullptr, "Alice",
       "A subject that is folded", TextCoding::Latin1},
      {"a quoted name with a comma and parentheses", "\"Lincoln, D. E. (Daniel)\" <dl@example.org>",
       "s", "text/plain; charset=us-ascii", "Lincoln, D. E. (Daniel)", "s", TextCoding::Cp437},
      {"no From: the envelope sender", nullptr, "s", nullptr, "envelope@example.org", "s",
       TextCoding::Latin1},
      {"raw Latin-1 in a Latin-1 letter stays Latin-1", "a@example.org",
       "Gr\xfc\xdf"
       "e",
       "text/plain; charset=iso-8859-1", "a@example.org",
       "Gr\xfc\xdf"
       "e",
       TextCoding::Latin1},
      {"raw UTF-8 in a header", "a@example.org",
       "Gr\xc3\xbc\xc3\x9f"
       "e",
       nullptr, "a@example.org",
       "Gr\xc3\xbc\xc3\x9f"
       "e",
       TextCoding::Utf8},
      {"a UTF-8 letter", "a@example.org", "s", "text/plain; charset=UTF-8", "a@example.org", "s",
       TextCoding::Utf8},
  };
  for (const auto& c : cases) {
    orvtest::Mbox::Letter& m = box.letter("", "b@example.org", c.subject, "x\n");
    // Every letter has this envelope, but only the row without a From header may show its sender;
    // the others prove that the header wins.
    m.envelope = "envelope@example.org Mon Jan 15 12:00:00 2024";
    if (c.from)
      m.from = c.from;
    else
      m.from.reset();
    if (c.contentType) m.contentType = c.contentType;
  }
  open();
  ASSERT_EQ(letters().count(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const LetterInfo& l = letter(static_cast<int>(i));
    EXPECT_EQ(l.from(), cases[i].shownFrom);
    EXPECT_EQ(l.subject(), cases[i].shownSubject);
    // Compared as int so that a failure prints plain numbers.
    EXPECT_EQ(static_cast<int>(l.coding()), static_cast<int>(cases[i].coding));
  }
}

// Fetches each text and compares what follows the header. Letters that need no decoding keep their
// bytes and coding, the rest become UTF-8. In the quoted-printable row "=20" keeps its space at
// the line end and "soft=" joins with "break". In the multipart row the zip part turns into one
// line, and its "UEsDBA==" counts as 4 bytes, the decoded size.
TEST_F(UnixMailTest, TextsAreDecodedAndTheRawTextIsTheFile) {
  static const struct {
    const char* what;
    const char* contentType;
    const char* extra;  // another header line, nullptr for none
    const char* body;
    const char* text;   // what follows the header's control lines
    TextCoding coding;  // after the text was fetched
  } cases[] = {
      {"plain Latin-1 as it always was", "text/plain; charset=ISO-8859-1", nullptr,
       "Gr\xfc\xdf"
       "e\n",
       "Gr\xfc\xdf"
       "e",
       TextCoding::Latin1},
      {"plain ASCII keeps code page 437", "text/plain; charset=us-ascii", nullptr, "Hello\n",
       "Hello", TextCoding::Cp437},
      {"an unlabelled UTF-8 text", nullptr, nullptr,
       "Gr\xc3\xbc\xc3\x9f"
       "e\n",
       "Gr\xc3\xbc\xc3\x9f"
       "e",
       TextCoding::Utf8},
      {"Windows-1252 quotes", "text/plain; charset=windows-1252", nullptr, "\x93q\x94\n",
       "\xe2\x80\x9cq\xe2\x80\x9d", TextCoding::Utf8},
      {"quoted-printable", "text/plain; charset=utf-8",
       "Content-Transfer-Encoding: quoted-printable", "caf=C3=A9=20\nsoft=\nbreak\n",
       "caf\xc3\xa9 \nsoftbreak", TextCoding::Utf8},
      {"multipart", "multipart/mixed; boundary=\"zz\"", nullptr,
       "--zz\nContent-Type: text/plain; charset=iso-8859-1\n\nK\xe4se\n--zz\n"
       "Content-Type: application/zip; name=a.zip\nContent-Transfer-Encoding: "
       "base64\n\nUEsDBA==\n--zz--\n",
       "K\xc3\xa4se\n\n[Attachment: a.zip, application/zip, 4 bytes]", TextCoding::Utf8},
      // 7-bit sets that code other characters in ASCII bytes.
      {"plain ISO-2022-JP", "text/plain; charset=ISO-2022-JP", nullptr, "\x1b$B$3$s$K$A$O\x1b(B\n",
       "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf", TextCoding::Utf8},
      {"plain UTF-7", "text/plain; charset=UTF-7", nullptr, "Hi +AOk-t+AOk-\n",
       "Hi \xc3\xa9t\xc3\xa9", TextCoding::Utf8},
  };
  for (const auto& c : cases) {
    orvtest::Mbox::Letter& m = box.letter("a@example.org", "b@example.org", "s", c.body);
    if (c.contentType) m.contentType = c.contentType;
    if (c.extra) m.extraHeaders.push_back(c.extra);
  }
  open();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    std::string text = body(static_cast<int>(i));
    // The line with \x01 alone ends the header. "\n\x01\n" is three characters, so the text proper
    // starts at at + 3.
    size_t at = text.find("\n\x01\n");
    ASSERT_NE(at, std::string::npos) << "the header stays in front as control lines";
    EXPECT_EQ(text.substr(at + 3), cases[i].text);
    // Must come after body(), as the fetch can change the coding: windows-1252 is listed as
    // Latin-1 in CharsetDecidesLatin1, but here its quotes \x93 and \x94 have become three UTF-8
    // bytes each and the letter is Utf8.
    EXPECT_EQ(static_cast<int>(letter(static_cast<int>(i)).coding()),
              static_cast<int>(cases[i].coding));
  }
  // The raw view's text is the file's, header and body, only its line ends
  // and the control marks of the header as for every letter.
  letters().select(5);
  // Letter 5 is the multipart row. Boundaries, part headers and base64 stay as in the file, but
  // the charset is converted: the file's \xe4 in "K\xe4se" arrives as \xc3\xa4.
  std::string raw = letters().rawBody();
  EXPECT_NE(raw.find("\n--zz\nContent-Type: text/plain; charset=iso-8859-1\n\nK\xc3\xa4se\n"),
            std::string::npos)
      << "as UTF-8, as the letter is";
  EXPECT_NE(raw.find("\nUEsDBA==\n--zz--"), std::string::npos);
  letters().select(0);
  EXPECT_EQ(letters().rawBody(), body(0)) << "a plain letter's raw text is its text";
}

// format=flowed: a plain letter says so (its soft breaks are joined where it
// is laid out); the flowed part of a MIME letter comes joined.
TEST_F(UnixMailTest, FlowedLettersSayTheirSoftBreaks) {
  box.letter("a@example.org", "b@example.org", "flowed", "one \ntwo\n").contentType =
      "text/plain; charset=utf-8; format=flowed";
  // Parameter names and values are matched without regard to case, and the value may be quoted.
  box.letter("a@example.org", "b@example.org", "delsp", "Donau \nufer\n").contentType =
      "text/plain; format=\"Flowed\"; DelSp=Yes";
  box.letter("a@example.org", "b@example.org", "fixed", "one \ntwo\n").contentType =
      "text/plain; charset=utf-8";
  box.letter("a@example.org", "b@example.org", "mime",
             "--zz\nContent-Type: text/plain; format=flowed; delsp=yes\n\nab \ncd\n--zz--\n")
      .contentType = "multipart/mixed; boundary=\"zz\"";
  open();
  // The MIME letter reports false for both although its part is flowed: its text comes already
  // joined, and a true flag would have the layout join lines a second time.
  struct {
    bool flowed, delSp;
  } want[] = {{true, false}, {true, true}, {false, false}, {false, false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // lastBody() describes the text fetched last, so this call has to come before the two checks.
    body(i);
    EXPECT_EQ(letters().lastBody().flowed, want[i].flowed);
    EXPECT_EQ(letters().lastBody().delSp, want[i].delSp);
  }
  const std::string text = body(3);
  // With delsp=yes the space before the soft break goes as well, so "ab \ncd" becomes "abcd" and
  // not "ab cd".
  EXPECT_EQ(text.substr(text.find("\n\x01\n") + 3), "abcd");
}

// The parts a MIME letter lists as attachments, in the order of its lines,
// with their decoded bytes; a plain letter has none.
TEST_F(UnixMailTest, AttachmentsAreTheListedPartsWithTheirBytes) {
  // In the file a.zip comes before the enclosed message that holds ../notes.txt, yet the list has
  // notes.txt first, because the message's text with its own attachment line is shown above the
  // outer letter's attachment lines. The enclosed message is not an attachment itself, nor are the
  // two plain texts.
  box.letter("a@example.org", "b@example.org", "files",
             "--zz\nContent-Type: text/plain\n\nSee the files.\n"
             "--zz\nContent-Type: application/zip; name=a.zip\n"
             "Content-Transfer-Encoding: base64\n\nUEsDBA==\n"
             "--zz\nContent-Type: message/rfc822\n\nFrom: c@example.org\nSubject: inner\n"
             "Content-Type: multipart/mixed; boundary=yy\n\n--yy\nContent-Type: text/plain\n\n"
             "Inner.\n--yy\nContent-Type: text/plain\nContent-Disposition: attachment; "
             "filename=\"../notes.txt\"\n\nnote\n--yy--\n"
             "--zz\nContent-Type: image/png\nContent-Disposition: attachment\n"
             "Content-Transfer-Encoding: base64\n\niVBORw0K\n--zz--\n")
      .contentType = "multipart/mixed; boundary=\"zz\"";
  // Plain text that only looks like an attachment line must not produce one; attachments come from
  // the MIME structure, not from searching the text.
  box.letter("a@example.org", "b@example.org", "plain", "[Attachment: not one]\n");
  open();
  letters().select(0);
  const std::vector<Attachment> list = letters().attachments();
  ASSERT_EQ(list.size(), 3u);
  // Names are returned as the header has them, here with "../" in front, and a part without a name
  // is "unnamed". Sizes count decoded bytes: "UEsDBA==" gives 4 and "iVBORw0K" gives 6.
  struct {
    const char* name;
    const char* type;
    std::uint64_t size;
    std::string bytes;
  } want[] = {{"../notes.txt", "text/plain", 4, "note"},
              {"a.zip", "application/zip", 4, "PK\x03\x04"},
              {"unnamed", "image/png", 6, "\x89PNG\r\n"}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(list[k].name, want[k].name);
    EXPECT_EQ(list[k].type, want[k].type);
    EXPECT_EQ(list[k].size, want[k].size);
    EXPECT_TRUE(list[k].listedInText);
    std::string data;
    // Takes the index within attachments(), so k names the same part in both calls.
    ASSERT_TRUE(letters().attachmentData(k, &data).ok());
    EXPECT_EQ(data, want[k].bytes);
  }
  std::string data;
  // Index 3 is one past the last of three parts and is answered with NotFound.
  EXPECT_EQ(letters().attachmentData(3, &data).kind(), Status::Kind::NotFound);
  // The text names them in the same order.
  const std::string text = body(0);
  EXPECT_LT(text.find("[Attachment: ../notes.txt"), text.find("[Attachment: a.zip"));
  EXPECT_LT(text.find("[Attachment: a.zip"), text.find("[Attachment: unnamed, image/png"));
  letters().select(1);
  EXPECT_TRUE(letters().attachments().empty());
  EXPECT_FALSE(letters().attachmentData(0, &data).ok());
}

// Changes the status of letters that are hard to tell apart, then reopens the file to see that
// each has kept its own. Letter 1 has its Message-ID on a continuation line, letter 2 has none,
// letter 3 repeats the ID of letter 0, and letter 4 is marked read by the file itself.
TEST_F(UnixMailTest, ReadAndMarkedLettersStayReadAndMarked) {
  auto& a = box.letter("a@example.org", "b", "one", "x\n");
  a.extraHeaders.push_back("Message-ID: <one@example.org>");
  auto& b = box.letter("a@example.org", "b", "two", "x\n");
  b.extraHeaders.push_back("Message-ID:\n <two@example.org>");
  box.letter("a@example.org", "b", "three, no Message-ID", "x\n");
  auto& d = box.letter("a@example.org", "b", "four, a copy of one", "x\n");
  d.extraHeaders.push_back("Message-ID: <one@example.org>");
  auto& e = box.letter("a@example.org", "b", "five, read in the file", "x\n");
  e.status = "RO";
  const std::string bytes = orvtest::MboxBuilder(box).text();

  openBytes(bytes);
  EXPECT_EQ(store().statusMask(), STATUS_READ | STATUS_MARKED);
  EXPECT_TRUE(core().keepsLastread());
  store().setRead(0, 1, true);
  store().setRead(0, 2, true);
  store().setStatus(0, 3, STATUS_MARKED);
  store().setRead(0, 4, false);  // made unread although the file says read
  ASSERT_TRUE(core().saveLastread().ok());
  core().setLetters(nullptr);
  core().close();
  // Saving leaves the mailbox and its directory alone; the status goes into a single file in
  // infDir(), named after the mailbox with "inbox-" in front.
  EXPECT_EQ(orvtest::readWhole(home->path("mail/inbox")), bytes);
  EXPECT_EQ(orvtest::sortedNames(home->path("mail")), std::vector<std::string>{"inbox"});
  std::vector<std::string> kept = orvtest::sortedNames(home->infDir());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].substr(0, 6), "inbox-");

  openFile(home->path("mail/inbox"));
  // Letter 0 stays at 0 although letter 3 with the same Message-ID is marked, and letter 4 stays
  // unread although its header says "RO": the kept status overrides the file's.
  static const uint32_t want[] = {0, STATUS_READ, STATUS_READ, STATUS_MARKED, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store().getStatus(0, i), want[i]) << "letter " << i;

  // Changes that are not saved are not kept.
  store().setRead(0, 0, true);
  // Closes without saveLastread(), so the change to letter 0 has to be lost, while letter 1 still
  // has what was saved before.
  core().setLetters(nullptr);
  core().close();
  openFile(home->path("mail/inbox"));
  EXPECT_FALSE(store().isRead(0, 0));
  EXPECT_TRUE(store().isRead(0, 1));

  // Undone and saved: nothing is left to keep, and nothing is kept.
  for (int i = 0; i < 4; ++i) store().setStatus(0, i, 0);
  // Letter 4 goes back to read, which is what its Status header says, and the others to 0, which
  // is what theirs say. No letter then differs from the mailbox, so saving removes the status file
  // instead of writing an empty one.
  store().setRead(0, 4, true);
  ASSERT_TRUE(core().saveLastread().ok());
  EXPECT_TRUE(orvtest::sortedNames(home->infDir()).empty());
}

// Both files have the same name and the same bytes and share one infDir(), so only their place
// tells them apart. Status saved for mail/inbox must not show up in other/inbox.
TEST_F(UnixMailTest, TheStatusOfAnotherMailboxIsNotTaken) {
  box.letter("a@example.org", "b", "one", "x\n").extraHeaders.push_back("Message-ID: <one@x>");
  const std::string bytes = orvtest::MboxBuilder(box).text();
  home->makeDir("mail");
  home->makeDir("other");
  ASSERT_TRUE(orvtest::writeWhole(home->path("other/inbox"), bytes));
  openBytes(bytes);
  store().setRead(0, 0, true);
  ASSERT_TRUE(core().saveLastread().ok());
  core().setLetters(nullptr);
  core().close();
  openFile(home->path("other/inbox"));
  EXPECT_FALSE(store().isRead(0, 0)) << "same name, same letters, another file";
}

TEST_F(UnixMailTest, WithoutAPlaceForTheStatusNothingIsAsked) {
  box.letter("a@example.org", "b", "one", "x\n").status = "RO";
  // Has to be set before open(). With no such directory the core says it keeps no status, and the
  // mask loses STATUS_MARKED, while the read state in the Status header is still used.
  home->options().set(SLOT_INF, home->path("no/such/dir"));
  open();
  EXPECT_FALSE(core().keepsLastread());
  EXPECT_EQ(store().statusMask(), STATUS_READ) << "marks could not be kept";
  EXPECT_TRUE(store().isRead(0, 0));
}

// Opens a folder with one file per letter. Files in cur and new are letters; those in tmp and
// names starting with a dot are not, so five files give three letters.
TEST_F(UnixMailTest, AMaildirFolderOpensLikeAMailbox) {
  std::string md = home->makeDir("Maildir");
  for (const char* d : {"cur", "new", "tmp"}) home->makeDir(std::string("Maildir/") + d);
  auto put = [&](const std::string& name, const std::string& subject, const std::string& extra) {
    ASSERT_TRUE(
        orvtest::writeWhole(md + "/" + name,
                            "Return-Path: <sender@example.org>\nFrom: Alice <a@example.org>\n"
                            "Subject: " +
                                subject + "\n" + extra + "\nText of " + subject + "\n"));
  };
  // The files are written out of order on purpose. Letters are sorted by the number at the front
  // of the name, across both directories: ...100, ...200, ...300, so the first one written is
  // listed last.
  put("new/1700000300.M3P3.host", "newest", "");
  put("cur/1700000100.M1P1.host:2,S", "oldest", "");
  // The flags follow ":2,". F and R without S leave the letter unread. This file also mixes a CRLF
  // header line with LF ones.
  put("cur/1700000200.M2P2.host:2,FR", "middle", "Content-Type: text/plain; charset=utf-8\r\n");
  put("tmp/1700000400.M4P4.host", "not yet delivered", "");
  ASSERT_TRUE(orvtest::writeWhole(md + "/cur/.hidden", "x"));
  home->options().set(SLOT_USER_NAME, "John Doe");
  home->options().set(SLOT_UNIX_MAIL, md + "/");
  ASSERT_TRUE(core().openFile(md + "/", true).ok()) << "as the file list opens it";
  core().areas()->select(0);
  core().areas()->openLetters();
  ASSERT_EQ(letters().count(), 3);
  EXPECT_EQ(letter(0).subject(), "oldest");
  EXPECT_EQ(letter(1).subject(), "middle");
  EXPECT_EQ(letter(2).subject(), "newest");
  EXPECT_TRUE(store().isRead(0, 0)) << "the S flag";
  EXPECT_FALSE(store().isRead(0, 1));
  EXPECT_FALSE(store().isRead(0, 2));
  EXPECT_EQ(body(2),
            "\x01Return-Path: <sender@example.org>\n\x01"
            "From: Alice <a@example.org>\n"
            "\x01Subject: newest\n\x01\nText of newest");
  // The letter in new/ has no flags, so its read state can come only from the status saved here.
  store().setRead(0, 2, true);
  ASSERT_TRUE(core().saveLastread().ok());
  core().setLetters(nullptr);
  core().close();
  // Another program moves the letter to cur/ and flags it: it is the same letter.
  ASSERT_TRUE(
      platform::renameFile(md + "/new/1700000300.M3P3.host", md + "/cur/1700000300.M3P3.host:2,F"));
  // Opened without the trailing slash this time, and the status is still found. The new name has
  // the flag F but no S, so the read state must come from the saved status, matched although the
  // directory and the end of the name changed.
  ASSERT_TRUE(core().openFile(md, true).ok());
  EXPECT_TRUE(store().isRead(0, 2));
  // The four are the two letters that were there, the moved one and .hidden.
  EXPECT_EQ(orvtest::sortedNames(md + "/cur").size(), 4u) << "nothing is added to the folder";
  EXPECT_EQ(orvtest::readWhole(md + "/cur/.hidden"), "x");
}

// Cannot state the expected text of 57 letters, so it looks for traces of undecoded mail instead:
// encoded words in the list fields, and transfer codes, part headers, HTML, base64 or boundary
// lines in the texts.
TEST_F(UnixMailTest, EveryLetterOfTheRealMimeMailboxReads) {
  if (!openReal("notmuch-default.mbox"))
    GTEST_SKIP() << "no real mailbox notmuch-default.mbox in ../shared/realdata";
  ASSERT_EQ(letters().count(), 57);
  int attachments = 0, utf8 = 0;
  for (int i = 0; i < letters().count(); ++i) {
    SCOPED_TRACE(i);
    const LetterInfo& l = letter(i);
    EXPECT_EQ(l.subject().find("=?"), std::string::npos) << l.subject();
    EXPECT_EQ(l.from().find("=?"), std::string::npos) << l.from();
    EXPECT_FALSE(l.from().empty());
    std::string text = body(i);
    text = text.substr(text.find("\n\x01\n") + 3);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("=20"), std::string::npos);
    EXPECT_EQ(text.find("Content-Transfer-Encoding"), std::string::npos);
    EXPECT_EQ(text.find("<html"), std::string::npos);
    size_t at = 0;
    // Walks the text line by line; the last line may lack a line end, in which case it runs to the
    // end of the text.
    for (size_t nl; at < text.size(); at = nl + 1) {
      nl = text.find('\n', at);
      if (nl == std::string::npos) nl = text.size();
      std::string line = text.substr(at, nl - at);
      // A line of 60 or more characters, all from the base64 alphabet, is taken for undecoded
      // data. Ordinary lines of that length contain a space or other punctuation.
      bool base64 = line.size() >= 60 &&
                    line.find_first_not_of(
                        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") ==
                        std::string::npos;
      EXPECT_FALSE(base64) << line;
      // Lets the "-- " signature mark and rules made only of dashes pass: a line counts as a
      // boundary when it has more than 10 characters, starts with "--", has no space and holds
      // something besides dashes.
      EXPECT_FALSE(line.size() > 10 && line.compare(0, 2, "--") == 0 &&
                   line.find(' ') == std::string::npos &&
                   line.find_first_not_of('-') != std::string::npos)
          << "a boundary line: " << line;
    }
    // Counts letters with at least one attachment line, not the attachments themselves.
    attachments += text.find("[Attachment: ") != std::string::npos ? 1 : 0;
    // Read after body(i), so it includes letters that became UTF-8 only when their text was
    // decoded.
    utf8 += l.utf8() ? 1 : 0;
  }
  EXPECT_GE(attachments, 3);
  EXPECT_GE(utf8, 12) << "every MIME letter is decoded to UTF-8";
  EXPECT_EQ(letter(40).from(), "Fran\xc3\xa7ois Boulogne");
  EXPECT_EQ(letter(41).subject(), "Essai accentu\xc3\xa9");
  EXPECT_NE(body(41).find("Du texte accentu\xc3\xa9 pour \xc3\xa7"
                          "a"),
            std::string::npos);
}

TEST_F(UnixMailTest, TheLastRealLetterShowsItsTextAndItsAttachment) {
  if (!openReal("mailarc-1.mbox"))
    GTEST_SKIP() << "no real mailbox mailarc-1.mbox in ../shared/realdata";
  ASSERT_EQ(letters().count(), 16);
  std::string text = body(15);
  EXPECT_NE(text.find("\x01\nDear Terri,\n"), std::string::npos);
  EXPECT_NE(text.find("I will attach my motors.c file as is."), std::string::npos);
  // Takes what follows the last line end, so the attachment line must be the very last of the
  // text. The size is shown in KB here, while small parts show bytes.
  EXPECT_EQ(text.substr(text.rfind('\n') + 1),
            "[Attachment: Motors.c, application/octet-stream, 4 KB]");
  EXPECT_EQ(text.find("Content-Type: application/octet-stream"), std::string::npos);
}

// Builds the driver directly, without the fixture, because no mailbox gets opened. The failure
// shows in the driver's status(), with the full path in the message.
TEST(UnixMailFailure, AMissingMailboxIsSaid) {
  CoreHome home;
  home.options().set(SLOT_UNIX_MAIL, home.path("inbox"));
  // No service is open, so the mailbox cannot be found in a listing.
  UnixMailDriver driver(home.core().driverContext(0));
  EXPECT_EQ(driver.status().message(), "Could not open mail file. (" + home.path("inbox") + ")");
}

}  // namespace
