// Orvandel - tests/e2e/Attachments_test.cc
// The files that came with a letter, in a real terminal: W on a mailbox
// letter with two attachments opens their list, Enter saves one into the
// save directory under a safe name that never overwrites a file, '|' pipes
// one to a command; a letter with one goes straight to the save box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FileChecks.h"
#include "tests/support/Mbox.h"
#include "tests/support/Tmux.h"

namespace {

using std::string;

class AttachmentsE2e : public testing::Test {
 protected:
  void SetUp() override {
    orvtest::Mbox box;
    box.letter("Alice <alice@example.org>", "john@example.org", "Two files",
               "--zz\nContent-Type: text/plain\n\nThe files.\n"
               "--zz\nContent-Type: text/plain; name=\"../../notes.txt\"\n"
               "Content-Disposition: attachment; filename=\"../../notes.txt\"\n\n"
               "first file\n\n"
               "--zz\nContent-Type: application/octet-stream; name=data.bin\n"
               "Content-Transfer-Encoding: base64\n\nAAECA/8=\n--zz--\n")
        .contentType = "multipart/mixed; boundary=\"zz\"";
    box.letter("Bob <bob@example.org>", "john@example.org", "One file",
               "--yy\nContent-Type: text/plain\n\nOne.\n"
               "--yy\nContent-Type: application/zip; name=a.zip\n"
               "Content-Transfer-Encoding: base64\n\nUEsDBA==\n--yy--\n")
        .contentType = "multipart/mixed; boundary=\"yy\"";
    home.writeFile("mail/inbox", orvtest::MboxBuilder(box).text());
    home.writeRc("UnixMail: " + home.file("mail/inbox") +
                 "\nUserName: John Doe\nSortNetmailBy: NUMBER\n");
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    tmux.sendKeys({"f"});
    ASSERT_TRUE(tmux.waitFor("Unix Mail File")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Two files")) << tmux.screen();
  }

  // Saves the attachment under the list's cursor (or the only one) under
  // the name offered, which must be shown.
  void saveAsOffered(const string& offered) {
    ASSERT_TRUE(tmux.waitFor("Save attachment as:")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("<" + offered), string::npos) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Saved as " + home.file("orvnd/save/" + offered))) << tmux.screen();
    ASSERT_TRUE(tmux.waitForGone("Saved as")) << tmux.screen();
  }

  // The list row holding text ("" when none does).
  string line(const string& text) const {
    for (const string& l : tmux.screenLines())
      if (l.find(text) != string::npos && l.find("[Attachment:") == string::npos) return l;
    return "";
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(AttachmentsE2e, TheListSavesAndPipes) {
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Two files")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("[Attachment: ../../notes.txt, text/plain, 11 bytes]"), string::npos)
      << tmux.screen();
  tmux.sendKeys({"w"});
  ASSERT_TRUE(tmux.waitFor("Attachments")) << tmux.screen();
  EXPECT_NE(line("../../notes.txt ").find("text/plain  11 bytes"), string::npos) << tmux.screen();
  EXPECT_NE(line("data.bin ").find("application/octet-stream  5 bytes"), string::npos)
      << tmux.screen();

  // Enter saves under the safe name, a second time beside the first.
  tmux.sendKeys({"Enter"});
  saveAsOffered("notes.txt");
  EXPECT_EQ(orvtest::readWhole(home.file("orvnd/save/notes.txt")), "first file\n");
  ASSERT_TRUE(tmux.waitFor("Attachments")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  saveAsOffered("notes.txt.1");
  EXPECT_EQ(orvtest::readWhole(home.file("orvnd/save/notes.txt")), "first file\n");
  EXPECT_EQ(orvtest::readWhole(home.file("orvnd/save/notes.txt.1")), "first file\n");

  // '|' hands the bytes to the command as it was typed.
  tmux.sendKeys({"Down", "|"});
  ASSERT_TRUE(tmux.waitFor("Pipe to command:")) << tmux.screen();
  tmux.type("cat > '" + home.file("piped.out") + "'");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Press Enter to go back to Orvandel.")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("octet-stream  5 bytes")) << tmux.screen();
  EXPECT_EQ(orvtest::readWhole(home.file("piped.out")), string("\x00\x01\x02\x03\xFF", 5));

  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitForGone("octet-stream  5 bytes")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Subj: Two files")) << tmux.screen();
  EXPECT_EQ(orvtest::sortedNames(home.file("orvnd/save")),
            (std::vector<string>{"notes.txt", "notes.txt.1"}));

  // One attachment: straight to the save box.
  tmux.sendKeys({"Right"});
  ASSERT_TRUE(tmux.waitFor("Subj: One file")) << tmux.screen();
  tmux.sendKeys({"w"});
  saveAsOffered("a.zip");
  EXPECT_EQ(orvtest::readWhole(home.file("orvnd/save/a.zip")), "PK\x03\x04");
}

}  // namespace
