// Orvandel - tests/e2e/BbsTexts_test.cc
// Letters as BBS software writes them, in a real terminal: Ctrl-A colour
// codes shown as colours and left out of the quote, kludge lines hidden;
// characters an area of code page 437 cannot take are refused aloud.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/ReaderSteps.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using std::string;

class BbsTextsE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
    home.writeFile("orvnd/down/.keep", "");
    home.writeFile("orvnd/up/.keep", "");
  }

  void putPacket(const orvtest::QwkPacket& p) {
    ASSERT_TRUE(Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                      home.file("orvnd/down/MYBBS.QWK"))
                    .ok());
  }

  // The reader with an editor that keeps a copy of the letter file it gets
  // (in editor.in) and adds a line.
  void start(const string& rc = "") {
    const string editor = home.file("editor.sh");
    ASSERT_TRUE(orvtest::writeScript(editor, "cp \"$1\" '" + home.file("editor.in") +
                                                 "'\nprintf 'Editor line.\\n' >> \"$1\"\n"));
    home.writeRc("editor: " + editor + "\nPersonalArea: No\n" + rc);
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  // The colour line holding text.
  string colourLine(const string& text) const {
    const string screen = tmux.screenWithColors();
    const size_t at = screen.find(text);
    if (at == string::npos) return "";
    size_t begin = screen.rfind('\n', at);
    begin = begin == string::npos ? 0 : begin + 1;
    return screen.substr(begin, screen.find('\n', at) - begin);
  }

  void quit() {
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?")) << tmux.screen();
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitForExit()) << tmux.screen();
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(BbsTextsE2e, ColourCodesShowAsColoursAndStayOutOfTheQuote) {
  orvtest::QwkPacket p;
  p.bbsId = "MYBBS";
  p.conference(1, "General");
  p.letter(1, "GINA COLOURS", "ALL", "Colours",
           "\x01MSGID: 1:2/3 abcd\n\x01"
           "cA cyan line\n\x01nMid-line: \x01hbright\x01n then \x01rred\x01n.\nPlain end.\n");
  putPacket(p);
  start();
  orvtest::openPacketFromList(tmux, "MYBBS   .QWK");
  orvtest::readLastAreasLetter(tmux, "General", "Colours");

  // The codes are gone from the text, the kludge line hidden.
  ASSERT_TRUE(tmux.waitFor("A cyan line")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Mid-line: bright then red."), string::npos) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("MSGID"), string::npos) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("\u263A"), string::npos) << tmux.screen();
  // The colours: cyan, then bold light grey, then red, the rest plain.
  EXPECT_NE(colourLine("A cyan line").find("\033[36m"), string::npos) << colourLine("A cyan");
  const string mid = colourLine("Mid-line");
  const size_t bright = mid.find("bright"), red = mid.find("red", bright);
  ASSERT_NE(bright, string::npos) << mid;
  ASSERT_NE(red, string::npos) << mid;
  EXPECT_NE(mid.rfind("\033[1m", bright), string::npos) << mid;
  EXPECT_NE(mid.substr(0, red).rfind("\033[31m"), string::npos) << mid;
  EXPECT_EQ(mid.substr(0, mid.find("Mid-line")).find("\033[36m"), string::npos) << mid;
  EXPECT_EQ(colourLine("Plain end.").find("\033[3"), string::npos) << colourLine("Plain end.");

  // The raw view shows the kludge line and the codes as they stand.
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitFor("MSGID: 1:2/3 abcd")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("\u263A"
                               "cA cyan line"),
            string::npos)
      << tmux.screen();
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitForGone("MSGID")) << tmux.screen();

  // The quote holds the text without its codes.
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: Colours")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  orvtest::passTaglineBox(tmux);
  const string quoted = orvtest::readWhole(home.file("editor.in"));
  EXPECT_NE(quoted.find(" GC> A cyan line\n GC> Mid-line: bright then red.\n GC> Plain end.\n"),
            string::npos)
      << quoted;
  EXPECT_EQ(quoted.find('\x01'), string::npos) << quoted;
  orvtest::backToAreaList(tmux, "General");
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("Save new replies?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  quit();
}

TEST_F(BbsTextsE2e, CharactersTheAreaCannotTakeAreRefusedAloud) {
  orvtest::QwkPacket p;
  p.bbsId = "MYBBS";
  p.conference(1, "General");
  p.letter(1, "ALICE SMITH", "ALL", "Hello", "Hello all.\n");
  putPacket(p);
  // The editor adds a line with a check mark; run again, it makes the mark
  // a word.
  const string editor = home.file("editor.sh");
  ASSERT_TRUE(orvtest::writeScript(
      editor, "if [ -e '" + home.file("ran") +
                  "' ]; then sed -i 's/\xE2\x9C\x93/ok/' \"$1\"; else touch '" + home.file("ran") +
                  "'; printf 'Done \\342\\234\\223\\n' >> \"$1\"; fi\n"));
  home.writeRc("editor: " + editor + "\nPersonalArea: No\n");
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  orvtest::openPacketFromList(tmux, "MYBBS   .QWK");
  orvtest::readLastAreasLetter(tmux, "General", "Hello");
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: Hello")) << tmux.screen();
  EXPECT_FALSE(tmux.bellRang());

  // A check mark typed into the subject: a beep, the reason, and the field
  // as it was.
  tmux.sendKeys({"End"});
  tmux.type("\xE2\x9C\x93");
  ASSERT_TRUE(tmux.waitFor("\xE2\x9C\x93 (U+2713) cannot be sent in this area")) << tmux.screen();
  EXPECT_TRUE(tmux.bellRang());
  EXPECT_EQ(tmux.screen().find("Re: Hello\xE2\x9C\x93"), string::npos) << tmux.screen();

  // The text from the editor: asked, and No goes back to the editor.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("U+2713 cannot be sent in this area. Send with ? instead?"))
      << tmux.screen();
  tmux.sendKeys({"n"});
  orvtest::passTaglineBox(tmux);
  orvtest::leaveSavingReplies(tmux, "General", "MYBBS   .QWK");
  const string replies = orvtest::replyPacketText(home.file("orvnd/up/MYBBS.rep"));
  EXPECT_NE(replies.find("Done ok"), string::npos) << replies;
  EXPECT_EQ(replies.find("Done ?"), string::npos) << replies;
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?")) << tmux.screen();
  tmux.sendKeys({"y"});
  ASSERT_TRUE(tmux.waitForExit()) << tmux.screen();
}

}  // namespace
