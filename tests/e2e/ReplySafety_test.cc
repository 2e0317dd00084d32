// Orvandel - tests/e2e/ReplySafety_test.cc
// The reader in a terminal when replies cannot be saved: the user is told,
// the previous reply packet stays as it was and the replies stay in the
// session; a reply packet left only as its backup is restored on the next
// open, and the user is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/QwkReplyPacket.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;

// Each test gets a home holding MYBBS.QWK with one letter and MYBBS.rep with one earlier reply.
// start() then drives the reader up to opening the packet, and the test body goes on from whatever
// screen comes next. The saved bytes in previous are what the reply packet is compared with after
// each scenario.
class ReplySafetyE2e : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no test meets a home without
    // packets.
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
    orvtest::QwkPacket p;
    p.bbsId = "MYBBS";
    p.conference(1, "General");
    p.letter(1, "ALICE SMITH", "JOHN DOE", "Hello there", "Hello John,\nhow are you?\n");
    home.writeFile("orvnd/down/.keep", "");
    ASSERT_TRUE(Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                      home.file("orvnd/down/MYBBS.QWK"))
                    .ok());
    orvtest::QwkReplyPacket earlier;
    earlier.bbsId = "MYBBS";
    earlier.reply(1, "ALICE SMITH", "Earlier reply", "Old text\n");
    // The directory check after the failed save lists .keep by name, so it has to change along
    // with this line.
    home.writeFile("orvnd/up/.keep", "");
    ASSERT_TRUE(Archiver::writePacket(orvtest::QwkReplyPacketBuilder(earlier).files(),
                                      ArchiveKind::Zip, home.file("orvnd/up/MYBBS.rep"))
                    .ok());
    // Taken from the finished archive, not from the builder's files, so the later comparisons
    // cover every byte of the zip and not just the reply inside it.
    previous = orvtest::readWhole(home.file("orvnd/up/MYBBS.rep"));
  }

  // extra is appended to the settings as it stands, so each setting in it needs its own newline.
  // The function ends on Enter without waiting for the area list, because a restored backup puts a
  // notice in front of it; every caller therefore waits for its own first screen.
  void start(const std::string& extra) {
    std::string editor = home.file("editor.sh");
    // The editor is a script that adds one line to the file named by its first argument, so a
    // reply gets its text without any typing.
    ASSERT_TRUE(orvtest::writeScript(editor, "printf 'Editor line.\\n' >> \"$1\"\n"));
    home.writeRc("editor: " + editor + "\nPersonalArea: No\n" + extra);
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    tmux.sendKeys({"p"});
    ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
    tmux.sendKeys({"Enter"});
  }

  // Declared before tmux and so destroyed after it: the home outlives the terminal that uses it.
  TempHome home;
  Tmux tmux;
  std::string previous;
};

TEST_F(ReplySafetyE2e, AFailedSaveIsReportedAndKeepsEverything) {
  std::string failing = home.file("failing-zip.sh");
  // The packer fails in the harder way: it leaves a partial file behind and then returns 1. SetUp
  // has already packed its archives by now, so only the reader's save runs into it.
  ASSERT_TRUE(orvtest::writeScript(failing, "printf 'half' > \"$1\"\nexit 1\n"));
  start("zipCompress: " + failing + "\n");
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"End", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Hello there")) << tmux.screen();
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: Hello there")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Select Tagline")) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Select Tagline")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("Unable to save new replies!")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("Unable to save new replies!")) << tmux.screen();
  // Still in the service, with both replies; the old packet is as it was.
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  EXPECT_EQ(orvtest::readWhole(home.file("orvnd/up/MYBBS.rep")), previous);
  // The exact list shows that neither the partial archive nor a backup remains beside the packet.
  EXPECT_EQ(orvtest::sortedNames(home.file("orvnd/up")),
            (std::vector<std::string>{".keep", "MYBBS.rep"}));
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Letters written by you")) << tmux.screen();
  // Both subjects must be listed: the reply read from the old packet and the one written in this
  // session.
  EXPECT_NE(tmux.screen().find("Earlier reply"), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Re: Hello there"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  // Leaving again asks again; without saving the old packet stays.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  EXPECT_EQ(orvtest::readWhole(home.file("orvnd/up/MYBBS.rep")), previous);
}

// A reply whose text went from the work directory: the save names that
// file, and the replies stay in the session.
TEST_F(ReplySafetyE2e, AMissingReplyTextIsNamed) {
  start("");
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  std::vector<std::string> texts;
  // Looks one level down, in each work directory, and passes over its three known subdirectories;
  // what remains is taken as reply text. This has to run before a new reply is written, or there
  // would be two texts.
  for (const std::string& work : orvtest::sortedNames(tmux.tempDir()))
    for (const std::string& name : orvtest::sortedNames(tmux.tempDir() + "/" + work))
      if (name != "downwork" && name != "upwork" && name != "infwork")
        texts.push_back(tmux.tempDir() + "/" + work + "/" + name);
  ASSERT_EQ(texts.size(), 1u) << "the earlier reply's text";
  // Removed only after the packet was opened, so the loss is first met when saving.
  orvtest::removeAll(texts[0]);
  tmux.sendKeys({"End", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Hello there")) << tmux.screen();
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: Hello there")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Select Tagline")) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Select Tagline")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("Unable to save new replies!")) << tmux.screen();
  const std::string screen = tmux.screen();
  // The work directory and the text's name, however much of the path fits.
  const std::string named = texts[0].substr(texts[0].rfind('/', texts[0].rfind('/') - 1) + 1);
  // For /tmp/t/work/text, the search starting before the last slash finds the one ahead of work,
  // so named is work/text.
  EXPECT_NE(screen.find(named), std::string::npos) << named << "\n" << screen;
  // The message must point at the lost text, not at the upwork directory.
  EXPECT_EQ(screen.find("upwork"), std::string::npos) << screen;
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  EXPECT_EQ(orvtest::readWhole(home.file("orvnd/up/MYBBS.rep")), previous);
}

TEST_F(ReplySafetyE2e, ABackupLeftByAnInterruptedSaveIsRestored) {
  // Must come before start(), since the restore happens while the packet is being opened. Only the
  // backup name exists then.
  ASSERT_EQ(
      ::rename(home.file("orvnd/up/MYBBS.rep").c_str(), home.file("orvnd/up/MYBBS.re$").c_str()),
      0);
  start("");
  ASSERT_TRUE(tmux.waitFor("Reply packet MYBBS.rep restored from its backup.")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("restored from its backup")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Earlier reply")) << tmux.screen();
  // Equal bytes mean the backup itself came back, not a newly packed archive with the same reply.
  EXPECT_EQ(orvtest::readWhole(home.file("orvnd/up/MYBBS.rep")), previous);
}

}  // namespace
