// Orvandel - tests/e2e/MimeMail_test.cc
// A MIME letter of a mailbox in a real terminal: its encoded subject and
// sender in the list and the viewer, its quoted-printable text decoded, its
// attachment listed, the raw view showing the letter as it stands in the
// file; on a UTF-8 terminal and on one that is not.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/FileChecks.h"
#include "tests/support/Mbox.h"
#include "tests/support/TempHome.h"
#include "tests/support/Tmux.h"

namespace {

class MimeMailE2e : public testing::Test {
 protected:
  void SetUp() override {
    orvtest::Mbox box;
    box.letter("Ann Plain <ann@example.org>", "john@example.org", "Plain ASCII subject", "Nothing.\n");
    orvtest::Mbox::Letter& m =
        box.letter("=?ISO-8859-1?Q?J=FCrgen_M=FCller?= <j@example.org>", "John Doe <john@example.org>",
                   "=?UTF-8?Q?Gr=C3=BC=C3=9Fe_aus_M=C3=BCnchen?=",
                   "--outer\nContent-Type: multipart/alternative; boundary=inner\n\n"
                   "--inner\nContent-Type: text/plain; charset=utf-8\n"
                   "Content-Transfer-Encoding: quoted-printable\n\n"
                   "Hall=C3=B6 Welt, a line that is long enough to be broken =\nby a soft line break.\n"
                   "--inner\nContent-Type: text/html; charset=utf-8\n\n<p>Hall&ouml; Welt</p>\n--inner--\n"
                   "--outer\nContent-Type: application/pdf; name=\"plan.pdf\"\n"
                   "Content-Transfer-Encoding: base64\nContent-Disposition: attachment; filename=\"plan.pdf\"\n\n"
                   "JVBERi0xLjQK\n--outer--\n");
    m.contentType = "multipart/mixed; boundary=outer";
    m.extraHeaders.push_back("MIME-Version: 1.0");
    bytes = orvtest::MboxBuilder(box).text();
    home.writeFile("mail/mbox", bytes);
    home.writeRc("UnixMail: " + home.file("mail/mbox") + "\nUserName: John Doe\n");
  }

  // From the service list into the mailbox's letter list.
  void openLetterList() {
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    tmux.sendKeys({"f"});
    ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Message Areas (1)")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Plain ASCII subject")) << tmux.screen();
  }
  void leave() {
    tmux.sendKeys({"M-x"});
    if (tmux.waitFor("Save lastread pointers?", 2000)) tmux.sendKeys({"n"});
    ASSERT_TRUE(tmux.waitForExit()) << tmux.screen();
    EXPECT_EQ(tmux.exitStatus(), 0);
    EXPECT_EQ(orvtest::readWhole(home.file("mail/mbox")), bytes) << "the mailbox is only read";
  }

  TempHome home;
  Tmux tmux;
  std::string bytes;  // the mailbox file
};

TEST_F(MimeMailE2e, AnEncodedLetterReadsRightInTheListAndTheViewer) {
  ASSERT_TRUE(tmux.startReader(home));
  openLetterList();
  // The list: decoded before the letter was opened.
  ASSERT_TRUE(tmux.waitFor("Gr\xC3\xBC\xC3\x9F" "e aus M\xC3\xBCnchen")) << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("J\xC3\xBCrgen M\xC3\xBCller")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("=?"), std::string::npos) << tmux.screen();

  tmux.sendKeys({"Home", "Enter"});  // sorted by subject, it comes first
  ASSERT_TRUE(tmux.waitFor("Hall\xC3\xB6 Welt, a line that is long enough to be broken by a soft line break."))
      << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("[Attachment: plan.pdf, application/pdf, 9 bytes]")) << tmux.screen();
  std::string screen = tmux.screen();
  EXPECT_EQ(screen.find("=C3"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("--inner"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("<p>"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("JVBERi0"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Subj: Gr\xC3\xBC\xC3\x9F" "e aus M\xC3\xBCnchen"), std::string::npos) << screen;

  // The raw view: the letter as it stands in the file.
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitFor("Content-Transfer-Encoding: quoted-printable")) << tmux.screen();
  tmux.sendKeys({"End"});
  EXPECT_TRUE(tmux.waitFor("JVBERi0xLjQK")) << tmux.screen();
  tmux.sendKeys({"x", "q"});
  ASSERT_TRUE(tmux.waitFor("Plain ASCII subject")) << tmux.screen();
  leave();
}

TEST_F(MimeMailE2e, ATerminalThatIsNotUtf8ShowsTheDecodedLetterInTheConsoleSet) {
  ASSERT_TRUE(tmux.startReader(home, 80, 24, {{"LANG", "C"}}));
  openLetterList();
  ASSERT_TRUE(tmux.waitFor("Gr??e aus M?nchen")) << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("J?rgen M?ller")) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Hall? Welt, a line")) << tmux.screen();
  leave();
}

}  // namespace
