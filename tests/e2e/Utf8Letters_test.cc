// Orvandel - tests/e2e/Utf8Letters_test.cc
// A mailbox with a UTF-8 letter in a real terminal: on a UTF-8 terminal the
// list and the viewer show its characters, wide ones taking two columns and
// the columns where they are for every other letter; on a terminal that is
// not UTF-8 they show in the console's set. And a MIME letter: its encoded
// subject and sender in the list and the viewer, its quoted-printable text
// decoded, its attachment listed, the raw view showing it as it stands in
// the file.

#include <gtest/gtest.h>

#include <string>

#include "core/Utf8.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Mbox.h"
#include "tests/support/TempHome.h"
#include "tests/support/Tmux.h"

using namespace orv;

namespace {

const std::string kName = "J\xC3\xBCrgen M\xC3\xBCller";  // Jürgen Müller
const std::string kSubject =
    "Gr\xC3\xBC\xC3\x9F"
    "e aus \xE6\x9D\xB1\xE4\xBA\xAC \xE2\x9C\x93";                 // Grüße aus 東京 ✓
const std::string kWide = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語

// A mailbox whose first letter is a plain one ("Plain ASCII subject").
class MailboxE2e : public testing::Test {
 protected:
  void writeMailbox(const orvtest::Mbox& box) {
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
  std::string line(const std::string& text) const {
    for (const std::string& l : tmux.screenLines())
      if (l.find(text) != std::string::npos) return l;
    return "";
  }
  // The screen column at which text starts in its line (-1: not shown).
  int column(const std::string& text) const {
    std::string l = line(text);
    size_t at = l.find(text);
    return at == std::string::npos ? -1 : utf8Columns(l.substr(0, at));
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

class Utf8LettersE2e : public MailboxE2e {
 protected:
  void SetUp() override {
    orvtest::Mbox box;
    box.letter("Ann Plain <ann@example.org>", "john@example.org", "Plain ASCII subject",
               "Nothing special.\n");
    std::string wide;
    for (int i = 0; i < 20; ++i) wide += kWide;  // 60 characters, 120 columns
    orvtest::Mbox::Letter& m = box.letter(kName + " <j@example.org>", "john@example.org", kSubject,
                                          "Hall\xC3\xB6 Welt\n" + wide + "\nEnde\n");
    m.contentType = "text/plain; charset=utf-8";
    writeMailbox(box);
  }
};

TEST_F(Utf8LettersE2e, ListAndViewerShowTheCharactersOnAUtf8Terminal) {
  ASSERT_TRUE(tmux.startReader(home));
  openLetterList();
  ASSERT_TRUE(tmux.waitFor(kSubject)) << tmux.screen();
  // The UTF-8 row keeps the columns of the plain one.
  EXPECT_EQ(column(kName), column("Ann Plain")) << tmux.screen();
  EXPECT_EQ(column(kSubject), column("Plain ASCII subject")) << tmux.screen();
  EXPECT_EQ(utf8Columns(line(kSubject)), utf8Columns(line("Plain ASCII subject"))) << tmux.screen();

  tmux.sendKeys({"Home", "Enter"});  // sorted by subject, it comes first
  ASSERT_TRUE(tmux.waitFor("Hall\xC3\xB6 Welt")) << tmux.screen();
  EXPECT_NE(line("From:").find(kName), std::string::npos) << tmux.screen();
  EXPECT_NE(line("Subj:").find(kSubject), std::string::npos) << tmux.screen();
  // 120 columns of wide characters: 40 of them on the first line, the
  // remaining 20 on the next, none split.
  std::string forty, twenty;
  for (int i = 0; i < 40; ++i) forty += kWide.substr((i % 3) * 3, 3);
  for (int i = 40; i < 60; ++i) twenty += kWide.substr((i % 3) * 3, 3);
  bool firstRow = false, secondRow = false;
  for (const std::string& l : tmux.screenLines()) {
    std::string trimmed = l.substr(0, l.find_last_not_of(' ') + 1);
    firstRow = firstRow || trimmed == forty;
    secondRow = secondRow || trimmed == twenty;
  }
  EXPECT_TRUE(firstRow && secondRow) << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("Ende")) << tmux.screen();
  leave();
}

TEST_F(Utf8LettersE2e, ATerminalThatIsNotUtf8ShowsTheConsoleSet) {
  ASSERT_TRUE(tmux.startReader(home, 80, 24, {{"LANG", "C"}}));
  openLetterList();
  // The C locale can show no byte of code page 437 beyond ASCII: every
  // character outside ASCII is a '?', one column each.
  ASSERT_TRUE(tmux.waitFor("Gr??e aus ?? ?")) << tmux.screen();
  EXPECT_EQ(column("Gr??e aus ?? ?"), column("Plain ASCII subject")) << tmux.screen();
  EXPECT_NE(line("J?rgen M?ller"), "") << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});  // sorted by subject, it comes first
  ASSERT_TRUE(tmux.waitFor("Hall? Welt")) << tmux.screen();
  EXPECT_NE(line("Subj:").find("Gr??e aus ?? ?"), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find(std::string(60, '?')), std::string::npos) << tmux.screen();
  leave();
}

class MimeMailE2e : public MailboxE2e {
 protected:
  void SetUp() override {
    orvtest::Mbox box;
    box.letter("Ann Plain <ann@example.org>", "john@example.org", "Plain ASCII subject",
               "Nothing.\n");
    orvtest::Mbox::Letter& m = box.letter(
        "=?ISO-8859-1?Q?J=FCrgen_M=FCller?= <j@example.org>", "John Doe <john@example.org>",
        "=?UTF-8?Q?Gr=C3=BC=C3=9Fe_aus_M=C3=BCnchen?=",
        "--outer\nContent-Type: multipart/alternative; boundary=inner\n\n"
        "--inner\nContent-Type: text/plain; charset=utf-8\n"
        "Content-Transfer-Encoding: quoted-printable\n\n"
        "Hall=C3=B6 Welt, a line that is long enough to be broken =\nby a soft line break.\n"
        "--inner\nContent-Type: text/html; charset=utf-8\n\n<p>Hall&ouml; Welt</p>\n--inner--\n"
        "--outer\nContent-Type: application/pdf; name=\"plan.pdf\"\n"
        "Content-Transfer-Encoding: base64\nContent-Disposition: attachment; "
        "filename=\"plan.pdf\"\n\n"
        "JVBERi0xLjQK\n--outer--\n");
    m.contentType = "multipart/mixed; boundary=outer";
    m.extraHeaders.push_back("MIME-Version: 1.0");
    writeMailbox(box);
  }
};

TEST_F(MimeMailE2e, AnEncodedLetterReadsRightInTheListAndTheViewer) {
  ASSERT_TRUE(tmux.startReader(home));
  openLetterList();
  // The list: decoded before the letter was opened.
  ASSERT_TRUE(
      tmux.waitFor("Gr\xC3\xBC\xC3\x9F"
                   "e aus M\xC3\xBCnchen"))
      << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("J\xC3\xBCrgen M\xC3\xBCller")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("=?"), std::string::npos) << tmux.screen();

  tmux.sendKeys({"Home", "Enter"});  // sorted by subject, it comes first
  ASSERT_TRUE(tmux.waitFor(
      "Hall\xC3\xB6 Welt, a line that is long enough to be broken by a soft line break."))
      << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("[Attachment: plan.pdf, application/pdf, 9 bytes]")) << tmux.screen();
  std::string screen = tmux.screen();
  EXPECT_EQ(screen.find("=C3"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("--inner"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("<p>"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("JVBERi0"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Subj: Gr\xC3\xBC\xC3\x9F"
                        "e aus M\xC3\xBCnchen"),
            std::string::npos)
      << screen;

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

namespace {

// Mail that would turn a line around on a terminal that applies bidi, and a
// letter in a 7-bit set that is not ASCII.
class SpoofingMailE2e : public MailboxE2e {
 protected:
  void SetUp() override {
    orvtest::Mbox box;
    box.letter("Ann Plain <ann@example.org>", "john@example.org", "Plain ASCII subject",
               "Nothing.\n");
    orvtest::Mbox::Letter& m = box.letter(
        "Mallory <m@example.org>", "john@example.org", "=?UTF-8?Q?Invoice_=E2=80=AEfdp.exe?=",
        "--b\nContent-Type: text/plain; charset=utf-8\n\nSee the\xE2\x80\x8B file.\n"
        "--b\nContent-Type: application/octet-stream; "
        "name=\"=?UTF-8?Q?evil=E2=80=AEtxt.exe?=\"\n"
        "Content-Transfer-Encoding: base64\n\nTVo=\n--b--\n");
    m.contentType = "multipart/mixed; boundary=b";
    m.extraHeaders.push_back("MIME-Version: 1.0");
    orvtest::Mbox::Letter& j = box.letter("Taro <taro@example.jp>", "john@example.org", "Japanese",
                                          "\x1b$B$3$s$K$A$O\x1b(B\n");
    j.contentType = "text/plain; charset=ISO-2022-JP";
    writeMailbox(box);
  }
};

TEST_F(SpoofingMailE2e, BidiControlsShowAsAMarkAndSevenBitSetsAreRead) {
  const std::string override = "\xE2\x80\xAE", mark = "\xEF\xBF\xBD";
  ASSERT_TRUE(tmux.startReader(home));
  openLetterList();
  ASSERT_TRUE(tmux.waitFor("Invoice " + mark + "fdp.exe")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find(override), std::string::npos) << tmux.screen();
  // The letters by subject: Invoice, Japanese, Plain.
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("See the file.")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("[Attachment: evil" + mark + "txt.exe")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find(override), std::string::npos) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("\xE2\x80\x8B"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"Right"});
  ASSERT_TRUE(tmux.waitFor("\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF"))
      << tmux.screen();
  EXPECT_EQ(tmux.screen().find("$B$3$s"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Plain ASCII subject")) << tmux.screen();  // the one left unread
  leave();
}

}  // namespace
