// The reader in a terminal that goes away, or that is asked to end, with
// replies written: the replies reach the reply packet, or the rescue folder
// when the reply directory cannot be written, and the next start offers to
// add them back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/Environment.h"
#include "tests/support/Archiver.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/FileChecks.h"
#include "tests/support/HudsonBase.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/QwkReplyPacket.h"
#include "tests/support/ReaderSteps.h"
#include "tests/support/SmallFilesystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using std::string;

// The reply area's row of the area list with one letter in it.
const char kReplyRowWithOne[] =
    "REPLY  Letters written by you                              1        .";

class RescueE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
    orvtest::QwkPacket p;
    p.bbsId = "MYBBS";
    p.conference(1, "General");
    p.letter(1, "ALICE SMITH", "JOHN DOE", "Hello there", "Hello John,\nhow are you?\n");
    home.writeFile("orvnd/down/.keep", "");
    home.writeFile("orvnd/up/.keep", "");
    ASSERT_TRUE(Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                      home.file("orvnd/down/MYBBS.QWK"))
                    .ok());
  }

  // Starts the reader with an editor script (its body gets the letter's path
  // as $1) and opens the packet's area list.
  void start(Tmux& t, const string& editorBody) {
    string editor = home.file("editor.sh");
    ASSERT_TRUE(orvtest::writeScript(editor, editorBody));
    home.writeRc("editor: " + editor + "\nPersonalArea: No\n");
    ASSERT_TRUE(t.startReader(home));
    ASSERT_TRUE(t.waitFor("Services available")) << t.screen() << t.errorOutput();
    openPacket(t);
  }

  void openPacket(Tmux& t) { orvtest::openPacketFromList(t, "MYBBS   .QWK"); }

  // Answers the letter of General; the editor runs on its text.
  void reply(Tmux& t) { orvtest::answerLastAreasLetter(t, "General", "Hello there"); }

  // The text of the reply packet MYBBS.rep; "" when there is none.
  string replyMessages() { return orvtest::replyPacketText(home.file("orvnd/up/MYBBS.rep")); }

  // Asked once the reader has ended, which removes it on the way out.
  bool workDirectoryGone(const Tmux& t) { return orvtest::sortedNames(t.tempDir()).empty(); }

  TempHome home;
};

TEST_F(RescueE2e, AHangupSavesTheReplyIntoTheReplyPacket) {
  Tmux tmux;
  start(tmux, "printf 'Written before the hangup.\\n' >> \"$1\"\n");
  reply(tmux);
  orvtest::passTaglineBox(tmux);
  tmux.hangUp();
  ASSERT_TRUE(tmux.waitForProgramGone());
  EXPECT_TRUE(workDirectoryGone(tmux));
  const string msg = replyMessages();
  EXPECT_NE(msg.find("Written before the hangup."), string::npos) << msg << tmux.errorOutput();
  EXPECT_NE(msg.find("Re: Hello there"), string::npos) << msg;
  EXPECT_EQ(orvtest::sortedNames(home.file("orvnd/up")),
            (std::vector<string>{".keep", "MYBBS.rep"}));
}

TEST_F(RescueE2e, SigtermWhileTheEditorRunsKeepsTheLetterAndEndsAtOnce) {
  Tmux tmux;
  // The editor writes its text, says so, then would run for a long time.
  start(tmux,
        "printf 'Written in the editor.\\n' >> \"$1\"\necho 'The editor wrote its line.'\n"
        "exec sleep 60\n");
  reply(tmux);
  ASSERT_TRUE(tmux.waitFor("The editor wrote its line.")) << tmux.screen();
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_TRUE(tmux.signal(SIGTERM));
  ASSERT_TRUE(tmux.waitForExit(5000)) << tmux.screen();
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(2));
  EXPECT_EQ(tmux.exitStatus(), 1);
  EXPECT_EQ(tmux.errorOutput(),
            "\nError: Terminated by a signal.\n\nThe replies of this session "
            "were saved in " +
                home.file("orvnd/up/MYBBS.rep") + ".\n\n");
  EXPECT_TRUE(workDirectoryGone(tmux));
  const string msg = replyMessages();
  EXPECT_NE(msg.find("Written in the editor."), string::npos) << msg;
}

TEST_F(RescueE2e, AReplyDirectoryThatCannotBeWrittenSendsTheReplyToTheRescueFolder) {
  Tmux tmux;
  start(tmux, "printf 'Kept for later.\\n' >> \"$1\"\n");
  reply(tmux);
  orvtest::passTaglineBox(tmux);
  // The reply directory goes; a plain file takes its place.
  ASSERT_EQ(::unlink(home.file("orvnd/up/.keep").c_str()), 0);
  ASSERT_EQ(::rmdir(home.file("orvnd/up").c_str()), 0);
  home.writeFile("orvnd/up", "not a directory");
  tmux.hangUp();
  ASSERT_TRUE(tmux.waitForProgramGone());
  EXPECT_TRUE(workDirectoryGone(tmux));
  EXPECT_EQ(orvtest::sortedNames(home.file("orvnd/rescued")),
            (std::vector<string>{"R0001.txt", "replies.lst"}))
      << tmux.errorOutput();
  EXPECT_NE(orvtest::readWhole(home.file("orvnd/rescued/R0001.txt")).find("Kept for later."),
            string::npos);

  // The next start says where they are and offers them; they go back into
  // the packet's reply area and are saved from there.
  ASSERT_EQ(::unlink(home.file("orvnd/up").c_str()), 0);
  ASSERT_EQ(::mkdir(home.file("orvnd/up").c_str(), 0700), 0);
  Tmux again;
  ASSERT_TRUE(again.startReader(home));
  ASSERT_TRUE(again.waitFor("1 rescued reply kept in ~/orvnd/rescued. Add back?"))
      << again.screen();
  again.sendKeys({"y"});
  ASSERT_TRUE(again.waitFor("Services available")) << again.screen();
  openPacket(again);
  ASSERT_TRUE(again.waitFor("1 rescued reply was added to the reply area.")) << again.screen();
  again.sendKeys({"Enter"});
  // The reply area's row counts it at once.
  ASSERT_TRUE(again.waitForGone("rescued reply")) << again.screen();
  EXPECT_TRUE(again.waitFor(kReplyRowWithOne)) << again.screen();
  again.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(again.waitFor("Letters in Letters written by you")) << again.screen();
  EXPECT_NE(again.screen().find("Re: Hello there"), string::npos) << again.screen();
  again.sendKeys({"q"});
  ASSERT_TRUE(again.waitFor("Message Areas")) << again.screen();
  // No would lose the rescued reply: that is said and asked first, and No
  // stays in the packet.
  again.sendKeys({"q"});  // nothing was read: only the replies are asked for
  ASSERT_TRUE(again.waitFor("Save new replies?")) << again.screen();
  again.sendKeys({"n"});
  ASSERT_TRUE(again.waitFor("The rescued replies would be lost. Leave without saving them?"))
      << again.screen();
  again.sendKeys({"n"});
  ASSERT_TRUE(again.waitForGone("would be lost")) << again.screen();
  ASSERT_TRUE(again.waitFor("Message Areas")) << again.screen();
  again.sendKeys({"q"});
  ASSERT_TRUE(again.waitFor("Save new replies?")) << again.screen();
  again.sendKeys({"y"});
  ASSERT_TRUE(again.waitFor("MYBBS   .QWK")) << again.screen();
  EXPECT_NE(replyMessages().find("Kept for later."), string::npos);
  EXPECT_FALSE(orvtest::exists(home.file("orvnd/rescued")));
}

TEST_F(RescueE2e, AFullHomeKeepsTheReplyInTheTemporaryDirectoryAndTheNextStartOffersIt) {
  TempDir tmp;
  const Tmux::Env env = {{"TMPDIR", tmp.path()}};
  const string spare = tmp.file("orvandel-rescue-" + orv::platform::userName());
  {
    ASSERT_EQ(::mkdir(home.file("orvnd/rescued").c_str(), 0700), 0);
    SmallFilesystem up(home.file("orvnd/up"), 64);
    SmallFilesystem rescued(home.file("orvnd/rescued"), 64);
    if (!up.mounted() || !rescued.mounted())
      GTEST_SKIP() << "cannot mount a small file system (needs root)";
    Tmux tmux;
    string editor = home.file("editor.sh");
    ASSERT_TRUE(orvtest::writeScript(editor, "printf 'Kept in the full home.\\n' >> \"$1\"\n"));
    home.writeRc("editor: " + editor + "\nPersonalArea: No\n");
    ASSERT_TRUE(tmux.startReader(home, 80, 24, env));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
    openPacket(tmux);
    reply(tmux);
    orvtest::passTaglineBox(tmux);
    up.fill();
    rescued.fill();
    tmux.hangUp();
    ASSERT_TRUE(tmux.waitForProgramGone());
    EXPECT_EQ(orvtest::sortedNames(home.file("orvnd/rescued")), std::vector<string>{"filler"});
  }
  EXPECT_EQ(orvtest::sortedNames(spare), (std::vector<string>{"R0001.txt", "replies.lst"}));
  EXPECT_NE(orvtest::readWhole(spare + "/R0001.txt").find("Kept in the full home."), string::npos);

  Tmux again;
  ASSERT_TRUE(again.startReader(home, 80, 24, env));
  ASSERT_TRUE(again.waitFor("1 rescued reply kept in")) << again.screen();
  EXPECT_NE(again.screen().find("orvandel-rescue-"), string::npos) << again.screen();
  again.sendKeys({"y"});
  ASSERT_TRUE(again.waitFor("Services available")) << again.screen();
  openPacket(again);
  ASSERT_TRUE(again.waitFor("1 rescued reply was added to the reply area.")) << again.screen();
  EXPECT_FALSE(orvtest::exists(spare));
}

TEST_F(RescueE2e, DamagedInputMetAfterAReplyIsSaidAndTheReaderGoesOn) {
  // A second packet whose reply packet is cut short, a third without its
  // messages.dat, and a Hudson base whose info file is cut short.
  orvtest::QwkPacket other;
  other.bbsId = "CUTBBS";
  other.conference(1, "General");
  other.letter(1, "BOB", "JOHN DOE", "Other", "Text.\n");
  ASSERT_TRUE(Archiver::writePacket(orvtest::QwkPacketBuilder(other).files(), ArchiveKind::Zip,
                                    home.file("orvnd/down/CUTBBS.QWK"))
                  .ok());
  orvtest::QwkReplyPacket cut;
  cut.bbsId = "CUTBBS";
  cut.reply(1, "BOB", "Cut", "x\n").blockField = "9     ";
  ASSERT_TRUE(Archiver::writePacket(orvtest::QwkReplyPacketBuilder(cut).files(), ArchiveKind::Zip,
                                    home.file("orvnd/up/CUTBBS.rep"))
                  .ok());
  // A Blue Wave packet whose .mix file counts more letters than its .fti
  // file holds.
  orvtest::BlueWavePacket bw;
  bw.base = "NOFTI";
  bw.area("1", "GENERAL", "General");
  bw.letter("1", "A", "ALL", "s", "t\n");
  orvtest::FileSet damagedBw = orvtest::BlueWavePacketBuilder(bw).files();
  damagedBw.find("NOFTI.MIX")->replace(6, 2, "\xff\xff");
  ASSERT_TRUE(
      Archiver::writePacket(damagedBw, ArchiveKind::Zip, home.file("orvnd/down/NOFTI.MO1")).ok());
  orvtest::HudsonBase base;
  base.board(1, "ONE");
  base.message(1, "A", "B", "s", "text");
  orvtest::FileSet baseFiles = orvtest::HudsonBaseBuilder(base).files();
  baseFiles.find("MSGINFO.BBS")->resize(100);
  home.writeFile("base/.keep", "");
  ASSERT_TRUE(baseFiles.writeTo(home.file("base")));

  string editor = home.file("editor.sh");
  ASSERT_TRUE(orvtest::writeScript(editor, "printf 'The earlier reply.\\n' >> \"$1\"\n"));
  home.writeRc("editor: " + editor + "\nPersonalArea: No\nSortPacketsBy: Name\nHudsonMsgBase: " +
               home.file("base") + "\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  // The packets by name: CUTBBS, MYBBS, NOFTI.
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  reply(tmux);
  orvtest::passTaglineBox(tmux);
  orvtest::leaveSavingReplies(tmux, "General", "NOFTI   .MO1");

  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Could not get reply.")) << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("CUTBBS.rep)")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("Could not get reply.")) << tmux.screen();
  tmux.sendKeys({"End", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Could not read fti file. (NOFTI.MO1)")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("NOFTI   .MO1")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("Hudson Message Base")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Could not read info file.")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Hudson Message Base")) << tmux.screen();
  // Still running, with the earlier reply saved and the damaged reply packet
  // as it was.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForExit());
  EXPECT_EQ(tmux.exitStatus(), 0);
  EXPECT_NE(replyMessages().find("The earlier reply."), string::npos);
  EXPECT_TRUE(orvtest::exists(home.file("orvnd/up/CUTBBS.rep")));
}

}  // namespace
