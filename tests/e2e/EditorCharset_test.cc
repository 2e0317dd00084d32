// Orvandel - tests/e2e/EditorCharset_test.cc
// The user's editor on a UTF-8 terminal: the letter file it gets holds
// UTF-8, what it writes comes back as code page 437 in the reply packet,
// and an editor that changes nothing is still noticed.

#include <gtest/gtest.h>

#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/QwkReplyPacket.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

// The parameter is the ConsoleCharset of the run.
class EditorCharsetE2e : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
    QwkPacket p;
    p.conference(1, "General");
    // Code page 437: 0x82 is "é".
    p.letter(1, "ALICE", "JOHN DOE", "Caf\x82", "Un caf\x82 au lait\n").number = 7;
    home.writeFile("orvnd/down/.keep", "");
    orvtest::ToolResult r = Archiver::writePacket(QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                                  home.file("orvnd/down/MYBBS.QWK"));
    ASSERT_TRUE(r.ok()) << r.message;
  }

  TempHome home;
  Tmux tmux;
};

TEST_P(EditorCharsetE2e, TheEditorWorksInUtf8AndTheReplyIsStoredInCodePage437) {
  // The editor keeps a copy of what it was given at each run; the first run
  // changes nothing, the second adds a line in UTF-8.
  const std::string editor = home.file("editor.sh");
  ASSERT_TRUE(orvtest::writeScript(editor,
                                   "echo run >> \"$HOME/runs\"\n"
                                   "cp \"$1\" \"$HOME/seen$(wc -l < \"$HOME/runs\" | tr -d ' ')\"\n"
                                   "[ \"$(wc -l < \"$HOME/runs\")\" -gt 1 ] && "
                                   "printf 'Gr\\303\\274\\303\\237e\\n' >> \"$1\"\n"
                                   "exit 0\n"));
  home.writeRc("editor: " + editor + "\nConsoleCharset: " + GetParam() +
               "\nSortLettersBy: Number\nPersonalArea: No\nSkipTaglineBox: Yes\n");
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Un caf\xC3\xA9 au lait")) << tmux.screen();

  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: Caf\xC3\xA9")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letter was not edited! Cancel?")) << tmux.screen();
  const std::string quote = " AL> Un caf\xC3\xA9 au lait\n";
  EXPECT_NE(home.readFile("seen1").find(quote), std::string::npos) << home.readFile("seen1");
  // Escape goes back to the editor, which gets the same UTF-8 text again.
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Letter was not edited! Cancel?")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Subj: Caf\xC3\xA9")) << tmux.screen();
  EXPECT_EQ(home.readFile("seen2"), home.readFile("seen1"));

  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();

  TempHome unpacked;
  ASSERT_TRUE(Archiver::extract(home.file("orvnd/up/MYBBS.rep"), unpacked.path()).ok());
  const std::string msg = unpacked.readFile("MYBBS.msg");
  ASSERT_GE(msg.size(), 256u);
  EXPECT_EQ(msg.substr(128 + 71, 8), "Re: Caf\x82");
  const std::string text = msg.substr(256);
  EXPECT_NE(text.find(" AL> Un caf\x82 au lait\xE3"
                      "Gr\x81\xE1"
                      "e\xE3"),
            std::string::npos)
      << text;
}

INSTANTIATE_TEST_SUITE_P(Consoles, EditorCharsetE2e, testing::Values("IBMPC", "LATIN-1"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "IBMPC" ? "CodePage437" : "Latin1";
                         });

}  // namespace
