// Orvandel - tests/e2e/Viewer_test.cc
// The letter viewer and the ANSI viewer in a real terminal: the Demo
// letter with its header, hidden control lines, rot13, paging and the key
// box; a QWK packet with a quote, a Latin-1 letter and an ANSI picture; the
// read status saved into the packet and found again.

#include <gtest/gtest.h>

#include <ctime>

#include "platform/Files.h"
#include "tests/support/Archiver.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/Tmux.h"

using namespace orv;

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

class ViewerTest : public testing::Test {
 protected:
  void start(const std::string& rc = "") {
    home.writeRc(rc);
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  // The screen line holding text ("" when none does), and one screen row.
  std::string line(const std::string& text) const {
    for (const std::string& l : tmux.screenLines())
      if (l.find(text) != std::string::npos) return l;
    return "";
  }
  std::string row(int r) const {
    std::vector<std::string> lines = tmux.screenLines();
    return r < static_cast<int>(lines.size()) ? lines[r] : "";
  }
  // The colour line holding text.
  std::string colourLine(const std::string& text) const {
    std::string screen = tmux.screenWithColors();
    size_t at = screen.find(text);
    if (at == std::string::npos) return "";
    size_t begin = screen.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    return screen.substr(begin, screen.find('\n', at) - begin);
  }

  // Leaves the letter viewer, the letter list and the area list (answering
  // the lastread question with answer when it is asked) back to the list the
  // service was opened from, whose text is back.
  void leaveService(const std::string& back, const char* answer = nullptr) {
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Letters in ")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
    tmux.sendKeys({"q"});
    if (answer) {
      ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
      tmux.sendKeys({answer});
    }
    ASSERT_TRUE(tmux.waitForGone("Message Areas")) << tmux.screen();
    ASSERT_TRUE(tmux.waitFor(back)) << tmux.screen();
  }

  void quit() {
    tmux.sendKeys({"Escape"});
    ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?")) << tmux.screen();
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitForExit());
    EXPECT_EQ(tmux.exitStatus(), 0);
    EXPECT_EQ(tmux.errorOutput(), "");
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(ViewerTest, DemoLetter) {
  start("SortLettersBy: Number\n");
  tmux.sendKeys({"d"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (2)")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Test Area")) << tmux.screen();
  tmux.sendKeys({"Enter"});  // the first unread letter: "Test Message"
  ASSERT_TRUE(tmux.waitFor("Subj: Test Message")) << tmux.screen();

  EXPECT_NE(row(0).find("Msg#: 1 of 51 (1)"), std::string::npos) << tmux.screen();
  EXPECT_NE(row(0).find("Date: April 1, 2001"), std::string::npos) << tmux.screen();
  EXPECT_NE(row(1).find("From: Orvandel"), std::string::npos);
  EXPECT_NE(row(1).find("Line:     1/27"), std::string::npos);
  EXPECT_NE(row(2).find("To: You"), std::string::npos);
  EXPECT_NE(row(2).find("Stat: Pvt Read Replied Marked"), std::string::npos);
  EXPECT_EQ(row(5), "line  1");
  EXPECT_EQ(row(22), "line 18");
  EXPECT_EQ(row(23).rfind(" Test Area ", 0), 0u) << row(23);
  // (the terminal does not report the blank at the end of the line)
  EXPECT_EQ(row(23).substr(row(23).size() - 15), " F1 or ? - Help");
  EXPECT_EQ(tmux.screen().find("hidden"), std::string::npos);

  // The hidden control lines only in the raw view.
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitFor("top (hidden)")) << tmux.screen();
  EXPECT_EQ(row(5), "top (hidden)");
  EXPECT_EQ(row(6), "line  1");
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitForGone("top (hidden)")) << tmux.screen();

  tmux.sendKeys({"#"});
  ASSERT_TRUE(tmux.waitFor("yvar  1")) << tmux.screen();
  tmux.sendKeys({"#"});
  ASSERT_TRUE(tmux.waitFor("line  1")) << tmux.screen();

  // The key box over the letter until any key.
  tmux.sendKeys({"?"});
  ASSERT_TRUE(tmux.waitFor("#: rot13 decryption")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Space: Page through area"), std::string::npos);
  tmux.sendKeys({"z"});
  ASSERT_TRUE(tmux.waitForGone("#: rot13 decryption")) << tmux.screen();
  EXPECT_EQ(row(5), "line  1");

  // Space pages to the end of the text, then on to the next letter.
  tmux.sendKeys({"Space"});
  ASSERT_TRUE(tmux.waitFor("Line:    10/27")) << tmux.screen();
  EXPECT_EQ(row(5), "line 10");
  EXPECT_EQ(row(22), "bye");
  tmux.sendKeys({"Space"});
  ASSERT_TRUE(tmux.waitFor("Subj: Info  1")) << tmux.screen();
  EXPECT_EQ(row(5), "just a short note");
  EXPECT_NE(row(0).find("Msg#: 2 of 51 (2)"), std::string::npos) << tmux.screen();

  leaveService("Services available");
  quit();
}

// A QWK packet of three letters in one conference: a quote, a Latin-1 text
// and an ANSI picture.
std::string writePacket(const TempHome& home) {
  QwkPacket p;
  p.bbsId = "MYBBS";
  p.conference(0, "Main Board");
  p.letter(0, "ALICE", "ALL", "Quoting", "Hello\n> quoted line\nbye\n");
  p.letter(0, "BOB", "ALL", "Latin",
           "\x01"
           "CHRS: LATIN-1 2\ncaf\xE9 au lait\n");
  p.letter(0, "CAROL", "ALL", "Picture", "pic \x1b[1;31mRED\x1b[0m \x1b[33;44mYB\x1b[0m\n");
  const std::string path = home.file("orvnd/down/MYBBS.QWK");
  home.writeFile("orvnd/down/.keep", "");
  orvtest::ToolResult r =
      Archiver::writePacket(QwkPacketBuilder(p).files(), ArchiveKind::Zip, path);
  return r.ok() ? path : r.message;
}

TEST_F(ViewerTest, QwkLettersAndTheirReadStatus) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  const std::string packet = writePacket(home);
  ASSERT_TRUE(platform::setFileTimes(packet, 1700000000)) << packet;
  start("SortLettersBy: Number\n");
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Main Board")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Quoting")) << tmux.screen();

  // The quote in its colour (yellow), the other lines in the text colour.
  EXPECT_NE(colourLine("> quoted line").find("\033[33m"), std::string::npos)
      << colourLine("> quoted line");
  EXPECT_EQ(colourLine("Hello").find("\033[33m"), std::string::npos) << colourLine("Hello");

  tmux.sendKeys({"Right"});
  ASSERT_TRUE(tmux.waitFor("Subj: Latin")) << tmux.screen();
  EXPECT_EQ(row(5), "café au lait") << tmux.screen();

  tmux.sendKeys({"Right"});
  ASSERT_TRUE(tmux.waitFor("Subj: Picture")) << tmux.screen();
  tmux.sendKeys({"v"});
  ASSERT_TRUE(tmux.waitFor("ANSI View: Picture")) << tmux.screen();
  EXPECT_EQ(row(0).rfind(" Orvandel Offline Mail Reader 0.08", 0), 0u) << row(0);
  EXPECT_EQ(row(1).rfind("pic RED YB", 0), 0u) << tmux.screen();
  const std::string picture = colourLine("RED");
  EXPECT_NE(picture.find("\033[1m\033[31mRED"), std::string::npos) << picture;
  EXPECT_NE(picture.find("\033[33m\033[44mYB"), std::string::npos) << picture;
  // V replays it on the whole screen; a key after "Done" returns to the page.
  tmux.sendKeys({"v"});
  ASSERT_TRUE(tmux.waitFor("Done: Picture")) << tmux.screen();
  EXPECT_EQ(row(0).rfind("pic RED YB", 0), 0u) << tmux.screen();
  tmux.sendKeys({"z"});
  ASSERT_TRUE(tmux.waitFor("ANSI View: Picture")) << tmux.screen();
  EXPECT_EQ(row(1).rfind("pic RED YB", 0), 0u) << tmux.screen();
  // Its key strip offers the help, which F1 and ? show over the page.
  EXPECT_NE(tmux.screen().find("F1 or ? - Help"), std::string::npos) << tmux.screen();
  for (const char* help : {"?", "F1"}) {
    tmux.sendKeys({help});
    ASSERT_TRUE(tmux.waitFor("V: replay as a terminal would")) << help << tmux.screen();
    EXPECT_NE(tmux.screen().find("Q: Back to the letter"), std::string::npos) << tmux.screen();
    tmux.sendKeys({"x"});
    ASSERT_TRUE(tmux.waitForGone("V: replay as a terminal would")) << tmux.screen();
    EXPECT_EQ(row(1).rfind("pic RED YB", 0), 0u) << tmux.screen();
  }
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Subj: Picture")) << tmux.screen();

  // Leaving saves the read status into the packet, which keeps its time.
  leaveService("MYBBS   .QWK", "y");
  platform::FileStatus status;
  ASSERT_TRUE(platform::statFile(packet, &status));
  EXPECT_EQ(status.mtime, 1700000000);
  TempHome unpacked;
  ASSERT_TRUE(Archiver::extract(packet, unpacked.path()).ok());
  const std::string xti = unpacked.readFile("MYBBS.xti");
  ASSERT_EQ(xti.size(), 6u);  // two bytes for each of the three letters
  for (int i = 0; i < 3; ++i) EXPECT_EQ(xti[2 * i] & 1, 1) << "letter " << i;

  // Opened again, the letters are read.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Main Board")) << tmux.screen();
  for (const char* subject : {"Quoting", "Latin", "Picture"})
    EXPECT_NE(line(subject).find("  *     "), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("Save lastread pointers?"), std::string::npos);
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available"));
  quit();
}

}  // namespace
