// Orvandel - tests/e2e/Mailboxes_test.cc
// Unix mailboxes in a real terminal: the read marks the reader keeps are
// what orvdump counts as well.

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

}  // namespace
