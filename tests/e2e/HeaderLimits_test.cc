// Orvandel - tests/e2e/HeaderLimits_test.cc
// The header box of a new letter in a real terminal tells why a key did
// nothing: a field at the area's limit (25 characters in a classic QWK
// area) beeps and says the limit in the box's bottom line, and Ctrl-P in a
// Blue Wave area that takes private letters only says so.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/Archiver.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;

class HeaderLimitsE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  }
  // The packet as packetName in the packet directory, opened (its row in
  // the packet list shows shown).
  void start(const std::string& packetName, const std::string& shown, const std::string& bytes) {
    home.writeFile("orvnd/down/" + packetName, bytes);
    home.writeRc("");
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    tmux.sendKeys({"p"});
    ASSERT_TRUE(tmux.waitFor(shown)) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  }
  std::string line(const std::string& text) const {
    for (const std::string& l : tmux.screenLines())
      if (l.find(text) != std::string::npos) return l;
    return "";
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(HeaderLimitsE2e, AFullFieldSaysItsLimit) {
  start("HARBOUR.QWK", "HARBOUR .QWK", orvtest::readWhole(ORV_SOURCE_DIR "/samples/HARBOUR.QWK"));
  if (HasFatalFailure()) return;
  tmux.sendKeys({"Home", "Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Main Board")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Welcome aboard")) << tmux.screen();
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: Welcome aboard")) << tmux.screen();
  tmux.sendKeys({"Up"});
  tmux.type(std::string(30, 'x'));
  ASSERT_TRUE(tmux.waitFor("To takes at most 25 characters here")) << tmux.screen();
  EXPECT_NE(line("To: xxx").find("To: " + std::string(25, 'x') + " "), std::string::npos)
      << tmux.screen();
  // The next field takes the line back.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("at most 25 characters")) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitFor("Subj: Welcome aboard")) << tmux.screen();
}

TEST_F(HeaderLimitsE2e, CtrlPWhereTheAreaDecidesSaysWhy) {
  orvtest::BlueWavePacket p;
  p.area("1", "SECRET", "Private letters").extraFlags = 0x0080;  // no public replies
  p.letter("1", "ALICE", "ALL", "A secret", "Hush.\n").attributes = 0x0001;
  orvtest::ToolResult r = Archiver::writePacket(orvtest::BlueWavePacketBuilder(p).files(),
                                                ArchiveKind::Zip, home.file("MYBBS.MO1"));
  ASSERT_TRUE(r.ok()) << r.message;
  start("MYBBS.MO1", "MYBBS   .MO1", orvtest::readWhole(home.file("MYBBS.MO1")));
  if (HasFatalFailure()) return;
  tmux.sendKeys({"End", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Private letters")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: A secret")) << tmux.screen();
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: A secret")) << tmux.screen();
  EXPECT_NE(line("Stat:").find("Pvt"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"C-p"});
  ASSERT_TRUE(tmux.waitFor("This area takes private letters only.")) << tmux.screen();
  EXPECT_NE(line("Stat:").find("Pvt"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Re: A secret")) << tmux.screen();
}

}  // namespace
