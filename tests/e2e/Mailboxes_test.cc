// Orvandel - tests/e2e/Mailboxes_test.cc
// Unix mailboxes in a real terminal: a directory of mailboxes and Maildirs
// listed a row each with its counts, each opened as an area of its own
// name; $MAIL offered when UnixMail is not set; and the read marks the
// reader keeps are what orvdump counts as well.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Mbox.h"
#include "tests/support/Tmux.h"

namespace {

// A mailbox of three unread letters to the user.
std::string threeLetters() {
  orvtest::Mbox box;
  box.letter("Anna <anna@example.org>", "John Doe <john@example.org>", "First", "One.\n");
  box.letter("Bert <bert@example.org>", "John Doe <john@example.org>", "Second", "Two.\n");
  box.letter("Carl <carl@example.org>", "John Doe <john@example.org>", "Third", "Three.\n");
  return orvtest::MboxBuilder(box).text();
}

// The unread count of the AREA record of area `area` in orvdump's output;
// -1 when there is none.
int unreadOf(const std::string& out, const std::string& area) {
  const std::string head = "AREA\t" + area + "\t";
  const size_t at = out.find(head);
  if (at == std::string::npos) return -1;
  std::string line = out.substr(at, out.find('\n', at) - at);
  // AREA, number, name, kind, title, type, flags, total, unread, ...
  size_t field = 0;
  for (int i = 0; i < 8; ++i) field = line.find('\t', field) + 1;
  return std::stoi(line.substr(field));
}

TEST(MailboxesE2e, OrvdumpCountsTheReadMarksTheReaderKeeps) {
  TempHome home;
  home.writeFile("mail/inbox", threeLetters());
  home.writeRc("UserName: John Doe\nUnixMail: " + home.file("mail/inbox") + "\n");
  orvtest::ChildResult before =
      orvtest::runOrvdump(home.path(), {"--areas", "mbox", home.file("mail/inbox")});
  ASSERT_EQ(before.status, 0) << before.err;
  ASSERT_EQ(unreadOf(before.out, "0"), 3) << before.out;

  // The first letter read in the reader, the read marks saved on leaving.
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("Unix Mail File")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in")) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: First")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("3        2   "), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("Unix Mail File")) << tmux.screen();

  orvtest::ChildResult after =
      orvtest::runOrvdump(home.path(), {"--areas", "mbox", home.file("mail/inbox")});
  ASSERT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(unreadOf(after.out, "0"), 2) << after.out;
  // orvdump wrote nothing: the marks are the reader's.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
}

// A letter of a Maildir's new/ directory.
std::string maildirLetter(const std::string& subject) {
  return "From: Dora <dora@example.org>\nTo: John Doe <john@example.org>\nSubject: " + subject +
         "\nDate: Mon, 4 Jan 2027 10:00:00 +0000\n\nText.\n";
}

TEST(MailboxesE2e, ADirectoryOfMailboxesListsEachWithItsCounts) {
  TempHome home;
  orvtest::Mbox inbox;
  inbox.letter("Anna <anna@example.org>", "john@example.org", "Unread one", "One.\n");
  inbox.letter("Bert <bert@example.org>", "john@example.org", "Read one", "Two.\n").status = "RO";
  inbox.letter("Carl <carl@example.org>", "john@example.org", "Unread two", "Three.\n");
  home.writeFile("Mail/inbox", orvtest::MboxBuilder(inbox).text());
  home.writeFile("Mail/lists/cur/.keep", "");
  home.writeFile("Mail/lists/tmp/.keep", "");
  home.writeFile("Mail/lists/new/1.a", maildirLetter("From the list"));
  home.writeFile("Mail/lists/new/2.b", maildirLetter("Again from the list"));
  home.writeFile("Mail/notes.txt", "Not a mailbox.\n");
  home.writeFile("Mail/.hidden", "From nobody\n");
  home.writeRc("UserName: John Doe\nUnixMail: " + home.file("Mail") + "\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("  inbox")) << tmux.screen();
  const std::string screen = tmux.screen();
  EXPECT_NE(screen.find("  inbox          3 (2 new) "), std::string::npos) << screen;
  EXPECT_NE(screen.find("  lists          2 (2 new) "), std::string::npos) << screen;
  EXPECT_EQ(screen.find("notes.txt"), std::string::npos) << screen;
  EXPECT_EQ(screen.find(".hidden"), std::string::npos) << screen;

  // The Maildir opens as an area of its own name.
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (1)")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("MAIL  lists"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in lists")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Again from the list"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (1)")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("  inbox")) << tmux.screen();
  // And the mailbox file the same way.
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("MAIL  inbox")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();
}

// No UnixMail: the mailbox $MAIL names is offered; one that is not there
// is not.
TEST(MailboxesE2e, MailIsOfferedWhenUnixMailIsNotSet) {
  TempHome home;
  home.writeFile("spool/john", threeLetters());
  home.writeRc("UserName: John Doe\n");
  for (const bool there : {true, false}) {
    SCOPED_TRACE(there ? "there" : "not there");
    Tmux tmux;
    ASSERT_TRUE(tmux.startReader(home, 80, 24,
                                 {{"MAIL", home.file(there ? "spool/john" : "spool/nobody")}}));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    tmux.sendKeys({"f"});
    if (!there) {
      ASSERT_TRUE(tmux.waitFor("No files/databases found")) << tmux.screen();
      continue;
    }
    ASSERT_TRUE(tmux.waitFor("Unix Mail File ($MAIL)")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("MAIL  john")) << tmux.screen();
  }
}

// A directory of mailboxes that holds none says where it was looked in.
TEST(MailboxesE2e, ADirectoryWithoutMailboxesSaysWhereItLooked) {
  TempHome home;
  home.writeFile("Mail/notes.txt", "Not a mailbox.\n");
  home.writeRc("UnixMail: " + home.file("Mail") + "\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("No files/databases found in ~/Mail")) << tmux.screen();
}

}  // namespace
