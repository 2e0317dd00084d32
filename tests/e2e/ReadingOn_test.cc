// Orvandel - tests/e2e/ReadingOn_test.cc
// Reading through a packet of a few hundred letters in a real terminal:
// short letter lists with nothing of earlier screens around them, an empty
// area, Space going on into the next area with unread letters, answers from
// the personal area, and the boxes of a question gone once it is answered.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using orvtest::QwkPacket;
using orvtest::QwkPacketBuilder;

// The background of the main window (the light shade).
const std::string kShade = "\xE2\x96\x91";

class ReadingOnE2e : public testing::Test {
 protected:
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
    // One, two and three letters, an empty conference, 300 letters, and
    // five more after them; one letter of Two is to the user.
    QwkPacket p;
    p.conference(1, "One").conference(2, "Two").conference(3, "Three");
    p.conference(4, "Empty").conference(5, "Bulk").conference(6, "After");
    p.letter(1, "ALICE", "ALL", "Only letter", "The one letter.\n");
    p.letter(2, "BOB", "ALL", "First of two", "Text one.\n");
    p.letter(2, "CAROL", "JOHN DOE", "For John", "Dear John,\nsee you.\n").number = 77;
    for (int i = 1; i <= 3; ++i)
      p.letter(3, "DAVE", "ALL", "Three " + std::to_string(i), "Short.\n");
    for (int i = 1; i <= 300; ++i)
      p.letter(5, "ERIN", "ALL", "Bulk letter " + std::to_string(i), "Line of bulk text.\n");
    for (int i = 1; i <= 5; ++i)
      p.letter(6, "FRED", "ALL", "After " + std::to_string(i), "Later.\n");
    home.writeFile("orvnd/down/.keep", "");
    orvtest::ToolResult r = Archiver::writePacket(QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                                  home.file("orvnd/down/MYBBS.QWK"));
    ASSERT_TRUE(r.ok()) << r.message;
    const std::string editor = home.file("editor.sh");
    ASSERT_TRUE(orvtest::writeScript(editor, "printf 'My answer.\\n' >> \"$1\"\n"));
    home.writeRc("editor: " + editor +
                 "\nLongAreaList: Yes\nSortLettersBy: Number\nSkipTaglineBox: Yes\n");
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    tmux.sendKeys({"p"});
    ASSERT_TRUE(tmux.waitFor("MYBBS")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  }

  int row(const std::string& text) const {
    const std::vector<std::string> lines = tmux.screenLines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  // Moves the area list's cursor to the area at position (the areas below
  // are in a known order).
  void toArea(int position) {
    tmux.sendKeys({"Home"});
    for (int i = 0; i < position; ++i) tmux.sendKeys({"Down"});
  }
  // Every cell from the row after the box's bottom border down to the
  // separator above the key strip is the background.
  void expectBackgroundBelow(int bottomRow) const {
    const std::vector<std::string> lines = tmux.screenLines();
    std::string plain = "\xE2\x94\x82";  // the frame's side
    for (int c = 0; c < 78; ++c) plain += kShade;
    plain += "\xE2\x94\x82";
    for (int r = bottomRow + 1; r < 19; ++r)
      EXPECT_EQ(lines[r], plain) << "row " << r << "\n" << tmux.screen();
  }

  TempHome home;
  Tmux tmux;
};

// The areas as listed: REPLY, PERS, One, Two, Three, Empty, Bulk, After.
enum { kPersonal = 1, kOne = 2, kTwo = 3, kThree = 4, kEmpty = 5, kBulk = 6, kAfter = 7 };

TEST_F(ReadingOnE2e, ShortListsShowNothingOfEarlierScreens) {
  struct {
    int area;
    const char* title;
    int letters;
  } cases[] = {
      {kOne, "Letters in One", 1}, {kTwo, "Letters in Two", 2}, {kThree, "Letters in Three", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    toArea(c.area);
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitFor(c.title)) << tmux.screen();
    const int top = row(c.title);
    // The box: its top border, the headings, a row a letter, its bottom border.
    EXPECT_EQ(top, 2);
    expectBackgroundBelow(top + c.letters + 2);
    EXPECT_EQ(tmux.screen().find("Welcome"), std::string::npos);
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  }
}

TEST_F(ReadingOnE2e, EnterOnAnEmptyAreaSaysSo) {
  toArea(kEmpty);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("No letters in this area.")) << tmux.screen();
  ASSERT_TRUE(tmux.waitForGone("No letters in this area.")) << tmux.screen();
  EXPECT_NE(row("Message Areas"), -1);
}

TEST_F(ReadingOnE2e, SpaceGoesOnIntoTheNextAreaWithUnreadLetters) {
  toArea(kThree);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Three")) << tmux.screen();
  tmux.sendKeys({"End", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Three 3")) << tmux.screen();
  // Past the empty area, into the first letter of the 300.
  tmux.sendKeys({"Space"});
  ASSERT_TRUE(tmux.waitFor("Subj: Bulk letter 1 ")) << tmux.screen();
  EXPECT_NE(row("Next area with unread letters: Bulk"), -1) << tmux.screen();
  EXPECT_NE(row("1 of 300"), -1) << tmux.screen();
  tmux.sendKeys({"Down"});
  ASSERT_TRUE(tmux.waitForGone("Next area with unread letters")) << tmux.screen();
  // The letter list behind it is the Bulk area's.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in Bulk")) << tmux.screen();
}

TEST_F(ReadingOnE2e, AnswersFromThePersonalAreaGoIntoTheLettersArea) {
  toArea(kPersonal);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in ")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: For John")) << tmux.screen();
  tmux.sendKeys({"r"});
  ASSERT_TRUE(tmux.waitFor("Subj: Re: For John")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: For John")) << tmux.screen();  // back in the viewer
  EXPECT_EQ(tmux.screen().find("read-only"), std::string::npos);
  tmux.sendKeys({"q", "q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"Home", "Enter"});  // the reply area: the answer stands in Two
  ASSERT_TRUE(tmux.waitFor("Re: For John")) << tmux.screen();
  EXPECT_NE(tmux.screenLines()[static_cast<size_t>(row("Re: For John"))].find("Two"),
            std::string::npos)
      << tmux.screen();
}

TEST_F(ReadingOnE2e, AQuestionLeavesNothingBehindForTheNextBox) {
  toArea(kTwo);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Two")) << tmux.screen();
  const std::vector<std::string> before = tmux.screenLines();
  tmux.sendKeys({"s"});
  ASSERT_TRUE(tmux.waitFor("Save which?")) << tmux.screen();
  tmux.sendKeys({"t"});
  ASSERT_TRUE(tmux.waitFor("Append to file:")) << tmux.screen();
  // The file name box: 4 rows and 60 columns (with its shadow) from row
  // 10, column 10; every other cell is as before the question.
  const std::vector<std::string> after = tmux.screenLines();
  ASSERT_EQ(after.size(), before.size());
  for (size_t r = 0; r < after.size(); ++r) {
    if (r >= 10 && r <= 14) continue;
    EXPECT_EQ(after[r], before[r]) << "row " << r << "\n" << tmux.screen();
  }
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Append to file:")) << tmux.screen();
}

// Every pop-up and question, once left, leaves the screen below exactly as
// it was before it opened.
TEST_F(ReadingOnE2e, EveryPopUpLeavesTheScreenAsItWas) {
  struct {
    const char* what;
    std::vector<std::string> open;  // the keys that open it
    std::string shown;              // what it shows
    std::vector<std::string> close;
  } overLists[] =
      {
          {"address book", {"a"}, "Quit addressbook", {"Escape"}},
          {"key help", {"F1"}, "F1/?: This help", {"x"}},
      },
    overViewer[] = {
        {"address book", {"a"}, "Quit addressbook", {"Escape"}},
        {"area chooser", {"d"}, "Select Area", {"Escape"}},
        {"tagline list", {"t"}, "Select Tagline", {"Escape"}},
        {"key summary", {"?"}, "PgUp/PgDn: Scroll one page", {"x"}},
        {"an error box", {"n"}, "Netmail is not supported", {"Enter"}},
    };
  auto check = [&](const auto& c) {
    SCOPED_TRACE(c.what);
    const std::string before = tmux.screen();
    for (const std::string& key : c.open) tmux.sendKeys({key});
    ASSERT_TRUE(tmux.waitFor(c.shown)) << tmux.screen();
    for (const std::string& key : c.close) tmux.sendKeys({key});
    ASSERT_TRUE(tmux.waitForGone(c.shown)) << tmux.screen();
    // The last drawing may still be on its way.
    for (int i = 0; i < 100 && tmux.screen() != before; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(tmux.screen(), before);
  };
  for (const auto& c : overLists) check(c);  // the area list
  toArea(kTwo);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Two")) << tmux.screen();
  for (const auto& c : overLists) check(c);
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: First of two")) << tmux.screen();
  for (const auto& c : overViewer) check(c);
}

}  // namespace
