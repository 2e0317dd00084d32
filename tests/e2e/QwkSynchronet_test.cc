// Orvandel - tests/e2e/QwkSynchronet_test.cc
// QWK mail as Synchronet packs it, in a real terminal: netmail in the e-mail
// conference 0 shown with its address and answered to Name@address (R there,
// N from an echo letter), the private flag fixed by the area rules of
// TOREADER.EXT in the header box, and the file an e-mail letter's subject
// names shown and saved as its attachment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/qwk/QwkHeadersDat.h"
#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/ReaderSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tmux.h"

using namespace orv;

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

class QwkSynchronetE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  }

  // Packs the files as MYBBS.QWK, starts the reader and opens the packet.
  void start(const orvtest::FileSet& files) {
    home.writeFile("orvnd/down/.keep", "");
    orvtest::ToolResult r =
        Archiver::writePacket(files, ArchiveKind::Zip, home.file("orvnd/down/MYBBS.QWK"));
    ASSERT_TRUE(r.ok()) << r.message;
    const std::string editor = home.file("editor.sh");
    ASSERT_TRUE(orvtest::writeScript(editor, "printf 'Thanks.\\n' >> \"$1\"\n"));
    home.writeRc("editor: " + editor + "\nPersonalArea: No\nSkipTaglineBox: Yes\n");
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    orvtest::openPacketFromList(tmux, "MYBBS   .QWK");
  }
  // From the area list: the letter of the area on that row (the reply area
  // is row 0) shown.
  void readArea(int row, const std::string& title, const std::string& subject) {
    tmux.sendKeys({"Home"});
    for (int i = 0; i < row; ++i) tmux.sendKeys({"Down"});
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Letters in " + title)) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Subj: " + subject)) << tmux.screen();
  }
  // The header box accepted as it is offered; back in the viewer.
  void acceptHeader() {
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForGone("Subj: Re:")) << tmux.screen();
  }
  // The reply packet's files, unpacked.
  void unpackReply() {
    ASSERT_TRUE(Archiver::extract(home.file("orvnd/up/MYBBS.rep"), out.path()).ok());
  }

  TempHome home;
  TempDir out;
  Tmux tmux;
};

// A netmail letter in the e-mail conference shows where it came from, and R
// answers it to Name@address; N on an echo letter whose section gives the
// sender's address writes into conference 0 to Name@address too. The To
// field of the header block and of HEADERS.DAT holds it, for the BBS to
// route the letter as netmail.
TEST_F(QwkSynchronetE2e, NetmailGoesToNameAtAddress) {
  QwkPacket p;
  p.conference(0, "E-mail").conference(2001, "FidoNet Echo");
  QwkPacket::Letter& mail =
      p.letter(0, "Frank Netmail@2:345/6.7", "JOHN DOE", "A netmail to you", "Netmail body.\n");
  mail.status = '+';
  p.letter(2001, "Erin Fidonaut", "All", "Echomail", "An echomail letter.\n").headerLines = {
      "Sender: Erin Fidonaut", "SenderNetAddr: 1:234/5", "Subject: Echomail"};
  start(QwkPacketBuilder(p).files());

  readArea(2, "FidoNet Echo", "Echomail");
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("To: Erin Fidonaut@1:234/5")) << tmux.screen();
  acceptHeader();
  orvtest::backToAreaList(tmux, "FidoNet Echo");

  readArea(1, "E-mail", "A netmail to you");
  EXPECT_NE(tmux.screen().find("From: Frank Netmail@2:345/6.7"), std::string::npos)
      << tmux.screen();
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("To: Frank Netmail@2:345/6.7")) << tmux.screen();
  acceptHeader();
  orvtest::leaveSavingReplies(tmux, "E-mail", "MYBBS   .QWK");

  unpackReply();
  const std::string msg = out.read("MYBBS.msg");
  ASSERT_GE(msg.size(), 128u * 5);
  QwkHeadersDat headers;
  headers.parse(out.read("HEADERS.DAT"));
  const struct {
    long offset;
    std::string to;
  } replies[] = {{0x80, "Erin Fidonaut@1:234/5"}, {0x180, "Frank Netmail@2:345/6.7"}};
  for (const auto& r : replies) {
    const size_t at = static_cast<size_t>(r.offset);
    std::string to = msg.substr(at + 21, 25);
    to.erase(to.find_last_not_of(' ') + 1);
    EXPECT_EQ(to, r.to);
    EXPECT_EQ(msg[at + 123], 0) << r.to << ": conference 0";
    EXPECT_EQ(msg[at + 124], 0) << r.to << ": conference 0";
    ASSERT_NE(headers.find(r.offset), nullptr) << r.to;
    EXPECT_EQ(headers.find(r.offset)->to, r.to);
  }
}

// TOREADER.EXT's area rules: the header box keeps the private flag on in a
// private-only area and offers none in a public-only one; the replies go
// out so.
TEST_F(QwkSynchronetE2e, AreaRulesFixThePrivateFlag) {
  QwkPacket p;
  p.conference(1002, "Private Only").conference(1003, "Public Only");
  p.letter(1002, "Carol", "All", "Hello all", "A public letter.\n");
  p.letter(1003, "Dave", "JOHN DOE", "Just for you", "A private letter.\n").status = '+';
  orvtest::FileSet files = QwkPacketBuilder(p).files();
  files.put("TOREADER.EXT", "ALIAS JOHN DOE\r\nAREA 1002 aPwLH\r\nAREA 1003 aOwLH\r\n");
  start(files);

  const struct {
    int row;
    const char* title;
    const char* subject;
    const char* rule;  // what the header box says to Ctrl-P
    bool privateReply;
  } cases[] = {
      {1, "Private Only", "Hello all", "This area takes private letters only.", true},
      {2, "Public Only", "Just for you", "This area takes public letters only.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    readArea(c.row, c.title, c.subject);
    tmux.sendKeys({"r"});
    ASSERT_TRUE(tmux.waitFor(std::string("Subj: Re: ") + c.subject)) << tmux.screen();
    tmux.sendKeys({"C-p"});
    ASSERT_TRUE(tmux.waitFor(std::string("\u2500 ") + c.rule + " \u2500")) << tmux.screen();
    if (c.privateReply)
      EXPECT_TRUE(tmux.waitFor(" \u2502 Stat: Pvt")) << tmux.screen();
    else
      EXPECT_EQ(tmux.screen().find(" \u2502 Stat:"), std::string::npos) << tmux.screen();
    acceptHeader();
    orvtest::backToAreaList(tmux, c.title);
  }
  orvtest::leaveAreaListSavingReplies(tmux, "MYBBS   .QWK");

  unpackReply();
  const std::string msg = out.read("MYBBS.msg");
  ASSERT_GE(msg.size(), 128u * 5);
  EXPECT_EQ(msg[0x80], '*') << "private where no public letters go";
  EXPECT_EQ(msg[0x180], ' ') << "public where no private letters go";
}

// A file of the packet named by the subject of an e-mail letter is that
// letter's attachment: the viewer lists it after the text and W saves it
// into the save directory, a second time beside the first. The same
// subject in an echo area attaches nothing.
TEST_F(QwkSynchronetE2e, TheFileAnEmailSubjectNamesIsSaved) {
  QwkPacket p;
  p.conference(0, "E-mail").conference(1001, "General");
  p.letter(0, "Sysop", "JOHN DOE", "REPORT.TXT", "The report you asked for.\n");
  p.letter(1001, "Alice", "All", "REPORT.TXT", "Not an e-mail.\n");
  orvtest::FileSet files = QwkPacketBuilder(p).files();
  files.put("REPORT.TXT", "the report\n");
  start(files);

  readArea(1, "E-mail", "REPORT.TXT");
  EXPECT_TRUE(tmux.waitFor("[Attachment: REPORT.TXT, 11 bytes]")) << tmux.screen();
  const std::string saved = home.file("orvnd/save/");
  for (const char* name : {"REPORT.TXT", "REPORT.TXT.1"}) {
    SCOPED_TRACE(name);
    tmux.sendKeys({"w"});
    ASSERT_TRUE(tmux.waitFor("Save attachment as:")) << tmux.screen();
    EXPECT_NE(tmux.screen().find(std::string("<") + name), std::string::npos) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Saved as " + saved + name)) << tmux.screen();
    ASSERT_TRUE(tmux.waitForGone("Saved as")) << tmux.screen();
    EXPECT_EQ(orvtest::readWhole(saved + name), "the report\n");
  }
  EXPECT_EQ(orvtest::sortedNames(home.file("orvnd/save")),
            (std::vector<std::string>{"REPORT.TXT", "REPORT.TXT.1"}));

  orvtest::backToAreaList(tmux, "E-mail");
  readArea(2, "General", "REPORT.TXT");
  EXPECT_EQ(tmux.screen().find("[Attachment:"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"w"});
  EXPECT_TRUE(tmux.waitFor("This letter has no attachments.")) << tmux.screen();
}

}  // namespace
