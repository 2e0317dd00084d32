// Orvandel - tests/e2e/Search_test.cc
// Finding letters and the thread order in a real terminal, on a packet of a
// few hundred letters: / and N in the letter list, / in the viewer, / in the
// area list through every area; a reply shown under its letter.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/ReaderSteps.h"
#include "tests/support/TempHome.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

class SearchE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  }

  // MYBBS.QWK: 300 letters in "General", a few in "Chat" (a reply before
  // the letter it answers) and "Sales".
  void writePacket() {
    QwkPacket p;
    p.bbsId = "MYBBS";
    p.conference(1, "General").conference(2, "Chat").conference(3, "Sales");
    for (int i = 0; i < 300; ++i) {
      std::string from = "MEMBER " + std::to_string(i % 37);
      std::string subject = "Notes " + std::to_string(i % 50);
      std::string text = "Nothing new today, number " + std::to_string(i) + ".\n";
      if (i == 150) from = "ZELDA QUILL";
      if (i == 220) subject = "Lighthouse keeper wanted";
      if (i == 40 || i == 260)
        text = "Bring the Marzipan cake, number " + std::to_string(i) + ".\n";
      if (i == 280) {  // a long letter that holds its words far down
        text.clear();
        for (int k = 1; k <= 60; ++k)
          text += "Line " + std::to_string(k) + " of the long letter.\n";
        text += "Here lies the hidden treasure.\n";
        for (int k = 62; k <= 70; ++k)
          text += "Line " + std::to_string(k) + " of the long letter.\n";
      }
      p.letter(1, from, "ALL", subject, text).number = 1000 + i;
    }
    auto& reply = p.letter(2, "BOB CHEN", "ALICE BERG", "Harbour lights", "They are red.\n");
    reply.number = 2001;
    reply.replyTo = 2000;
    p.letter(2, "CAROL DIAZ", "ALL", "Anchors", "Heavy ones.\n").number = 2002;
    p.letter(2, "ALICE BERG", "ALL", "Harbour lights", "What colour are they?\n").number = 2000;
    p.letter(3, "DAN FOX", "ALL", "For sale", "A tin of saffron, hardly used.\n").number = 3000;
    home.writeFile("orvnd/down/.keep", "");
    orvtest::ToolResult r = Archiver::writePacket(QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                                  home.file("orvnd/down/MYBBS.QWK"));
    ASSERT_TRUE(r.ok()) << r.message;
  }

  // Starts the reader and opens the packet: the area list.
  void openPacket(const std::string& rc = "LongLetterList: Yes\n") {
    writePacket();
    home.writeRc("PersonalArea: No\n" + rc);
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    orvtest::openPacketFromList(tmux, "MYBBS");
  }
  // Types text into the search box that / opened, then Enter.
  void search(const std::string& text) {
    tmux.sendKeys({"/"});
    ASSERT_TRUE(tmux.waitFor("Search for:")) << tmux.screen();
    if (!text.empty()) tmux.type(text);
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForGone("Search for:")) << tmux.screen();
  }
  // The screen line holding text ("" when none does).
  std::string line(const std::string& text) const {
    for (const std::string& l : tmux.screenLines())
      if (l.find(text) != std::string::npos) return l;
    return "";
  }
  // Enters the area named title from the area list.
  void enterArea(const std::string& title) {
    for (int i = 0; i < 6 && !tmux.screen().empty(); ++i) {
      tmux.sendKeys({"Enter"});
      if (tmux.waitFor("Letters in " + title, 1000)) return;
      tmux.sendKeys({"q"});
      ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
      tmux.sendKeys({"Down"});
    }
    FAIL() << "no area " << title << "\n" << tmux.screen();
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(SearchE2e, LetterListFindsBySenderSubjectAndText) {
  openPacket();
  enterArea("General");
  search("zelda quill");  // a sender, in other letter case
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("From: ZELDA QUILL")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();

  search("LIGHTHOUSE KEEPER");  // a subject
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Lighthouse keeper wanted")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();

  search("marzipan");  // the text: two letters hold it, N goes on to the other
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Bring the Marzipan cake")) << tmux.screen();
  const std::string first = line("Bring the Marzipan cake");
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  tmux.sendKeys({"n", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Bring the Marzipan cake")) << tmux.screen();
  EXPECT_NE(line("Bring the Marzipan cake"), first) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();

  tmux.sendKeys({"/"});
  ASSERT_TRUE(tmux.waitFor("Search for:")) << tmux.screen();
  tmux.type("no such words");
  tmux.sendKeys({"Enter"});
  EXPECT_TRUE(tmux.waitFor("Not found.")) << tmux.screen();
  EXPECT_TRUE(tmux.waitForGone("Not found.")) << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
}

TEST_F(SearchE2e, ALetterTheUnreadListHidesIsFoundAndShown) {
  openPacket("SortLettersBy: Number\n");  // only unread letters are listed
  enterArea("General");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("(1000)")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in General")) << tmux.screen();
  ASSERT_TRUE(tmux.waitForGone(" 1000  MEMBER 0")) << "read, so no longer listed\n"
                                                   << tmux.screen();
  search("number 0.");
  ASSERT_TRUE(tmux.waitFor(" 1000  MEMBER 0")) << "every letter is listed now\n" << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("(1000)")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("number 0."), std::string::npos) << tmux.screen();
}

TEST_F(SearchE2e, ViewerFindsTheNextLetterWithTheText) {
  openPacket("LongLetterList: Yes\nSortLettersBy: Number\n");
  enterArea("General");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Msg#: 1 of 300")) << tmux.screen();
  search("marzipan");
  ASSERT_TRUE(tmux.waitFor("number 40.")) << tmux.screen();
  EXPECT_NE(line("Msg#:").find("(1040)"), std::string::npos) << tmux.screen();
  search("");  // Enter on the text shown: the same again
  ASSERT_TRUE(tmux.waitFor("number 260.")) << tmux.screen();
  EXPECT_NE(line("Msg#:").find("(1260)"), std::string::npos) << tmux.screen();
  // The letter list's cursor went with it: Right shows the letter after it.
  tmux.sendKeys({"Right"});
  ASSERT_TRUE(tmux.waitFor("(1261)")) << tmux.screen();
  // Words far down a long letter: the text is scrolled to them.
  search("hidden treasure");
  ASSERT_TRUE(tmux.waitFor("(1280)")) << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("Here lies the hidden treasure.")) << tmux.screen();
  // Two lines above it would leave the end short of the page: the last page.
  EXPECT_NE(line("Line:").find("53/70"), std::string::npos) << tmux.screen();
}

TEST_F(SearchE2e, AreaListFindsThroughEveryAreaAndOpensTheLetter) {
  openPacket();
  search("saffron");
  ASSERT_TRUE(tmux.waitFor("From: DAN FOX")) << tmux.screen();
  EXPECT_NE(line("F1 or ? - Help").find("Sales"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in Sales")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  search("harbour lights");  // in Chat, in driver order: the reply first
  ASSERT_TRUE(tmux.waitFor("From: BOB CHEN")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in Chat")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitFor("From: ALICE BERG")) << tmux.screen();
}

TEST_F(SearchE2e, ThreadOrderPutsTheReplyUnderItsLetter) {
  openPacket("LongLetterList: Yes\nDrawSortMark: Yes\n");
  enterArea("Chat");
  // Subject order: the two "Harbour lights" in driver order, the reply first.
  ASSERT_TRUE(tmux.waitFor("2000")) << tmux.screen();
  auto rowOf = [this](const std::string& text) {
    std::vector<std::string> lines = tmux.screenLines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(rowOf("2001  BOB CHEN"), rowOf("2000  ALICE BERG")) << tmux.screen();
  // The title says which order is on, for each order O goes on to.
  EXPECT_NE(tmux.screen().find("Chat (by subject)"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"o"});  // on to the thread order
  ASSERT_TRUE(tmux.waitFor("Subject(\xE2\x86\x92)")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Chat (by thread)"), std::string::npos) << tmux.screen();
  EXPECT_LT(rowOf("2000  ALICE BERG"), rowOf("2001  BOB CHEN")) << tmux.screen();
  EXPECT_EQ(rowOf("2001  BOB CHEN"), rowOf("2000  ALICE BERG") + 1) << tmux.screen();
  const std::string original = line("2000  ALICE BERG");
  const std::string reply = line("2001  BOB CHEN");
  EXPECT_EQ(reply.find("  Harbour lights"), original.find("Harbour lights")) << tmux.screen();
  // Then date, sender, number and back to subject.
  tmux.sendKeys({"o"});
  ASSERT_TRUE(tmux.waitForGone("Subject(")) << tmux.screen();
  EXPECT_TRUE(tmux.waitFor("Chat (by date)")) << tmux.screen();
  tmux.sendKeys({"o"});
  ASSERT_TRUE(tmux.waitFor("From(")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Chat (by sender)"), std::string::npos) << tmux.screen();
  EXPECT_LT(rowOf("ALICE BERG"), rowOf("BOB CHEN")) << tmux.screen();
  EXPECT_LT(rowOf("BOB CHEN"), rowOf("CAROL DIAZ")) << tmux.screen();
  tmux.sendKeys({"o"});
  ASSERT_TRUE(tmux.waitFor("(\xE2\x86\x93)Msg#")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Chat (by number)"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"o"});
  ASSERT_TRUE(tmux.waitFor("Subject(\xE2\x86\x93)")) << tmux.screen();
}

}  // namespace
