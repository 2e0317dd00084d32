// Orvandel - tests/e2e/LocalServices_test.cc
// The sample Hudson message base and the sample mailbox in a real terminal:
// both in the file list, opened, letters read and marked, and leaving with
// the lastread question: what was saved is there on the next open, what was
// not is not, while the base and the mailbox stay exactly as they were.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Samples.h"
#include "tests/support/TempHome.h"
#include "tests/support/Tmux.h"

using namespace orv;

namespace {

const std::string kSamples = ORV_SOURCE_DIR "/samples/";
const char* const kBaseFiles[] = {"AREAS.BBS",  "LASTREAD.BBS", "MSGHDR.BBS",
                                  "MSGIDX.BBS", "MSGINFO.BBS",  "MSGTXT.BBS"};

class LocalServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kBaseFiles)
      home.writeFile(std::string("hudson/") + name,
                     orvtest::readWhole(kSamples + orvtest::kSampleHudsonDir + "/" + name));
    home.writeFile(orvtest::kSampleMboxPath,
                   orvtest::readWhole(kSamples + orvtest::kSampleMboxPath));
    home.writeRc("HudsonMsgBase: " + home.file("hudson") +
                 "\nAreasBBS: " + home.file("hudson/AREAS.BBS") +
                 "\nUnixMail: " + home.file(orvtest::kSampleMboxPath) +
                 "\nUserName: John Doe\nPersonalArea: Yes\nLongLetterList: Yes\n"
                 "SortNetmailBy: NUMBER\n");
    for (const std::string& path : watched()) before_.push_back(snapshot(path));
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
    tmux.sendKeys({"f"});
    ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();
  }

  std::vector<std::string> watched() const {
    std::vector<std::string> paths;
    for (const char* name : kBaseFiles) paths.push_back(home.file(std::string("hudson/") + name));
    paths.push_back(home.file(orvtest::kSampleMboxPath));
    return paths;
  }
  // The bytes and the modification time of a file.
  static std::string snapshot(const std::string& path) {
    platform::FileStatus status;
    platform::statFile(path, &status);
    return std::to_string(status.mtime) + ":" + orvtest::readWhole(path);
  }
  void expectUnchanged() const {
    std::vector<std::string> paths = watched();
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(snapshot(paths[i]), before_[i]) << paths[i];
  }

  // The screen line holding text ("" when none does).
  std::string line(const std::string& text) const {
    for (const std::string& l : tmux.screenLines())
      if (l.find(text) != std::string::npos) return l;
    return "";
  }
  bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) const {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
  }
  // Waits until the letter row holding text shows the marks (the 3
  // characters after the list box's left border).
  bool waitForMarks(const std::string& text, const std::string& marks) const {
    static const std::string border = "░│";
    return waitUntil([&] {
      std::string l = line(text);
      size_t at = l.find(border);
      return at != std::string::npos && l.compare(at + border.size(), 3, marks) == 0;
    });
  }

  // From the area list: the lastread question, answered Yes, then the file list.
  void leaveAreaList() {
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForGone("Save lastread pointers?")) << tmux.screen();
    ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();
  }

  void quit() {
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?")) << tmux.screen();
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitForExit());
    EXPECT_EQ(tmux.exitStatus(), 0);
    EXPECT_EQ(tmux.errorOutput(), "");
  }

  TempHome home;
  Tmux tmux;
  std::vector<std::string> before_;
};

TEST_F(LocalServicesTest, HudsonBaseIsReadAndLeftAsItWas) {
  EXPECT_NE(line("Hudson Message Base"), "");
  EXPECT_NE(line("Unix Mail File"), "");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (4)")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Type: Hudson"), std::string::npos) << tmux.screen();
  std::string board = line("MAIN_BOARD");
  EXPECT_NE(board.find(" 4 "), std::string::npos) << board;
  EXPECT_EQ(line("FLEA_MARKET"), "") << "the short list leaves out the empty board";

  // The personal area: three letters, the newest unread.
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Letters addressed to you")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Serial port at 33600")) << tmux.screen();
  EXPECT_TRUE(waitForMarks("Power cut on the river road", "  *")) << tmux.screen();
  EXPECT_TRUE(waitForMarks("Serial port at 33600", "   ")) << tmux.screen();
  tmux.sendKeys({"End", "u"});
  EXPECT_TRUE(waitForMarks("Serial port at 33600", "  *")) << tmux.screen();
  tmux.sendKeys({"Up", "m"});  // the reader keeps marks of a base in its own status file
  EXPECT_TRUE(waitForMarks("Ice on the fjord", "M *")) << tmux.screen();
  tmux.sendKeys({"Up", "m", "End", "u"});  // m moves on to the next letter
  EXPECT_TRUE(waitForMarks("Serial port at 33600", "   ")) << tmux.screen();
  EXPECT_TRUE(waitForMarks("Ice on the fjord", "  *")) << tmux.screen();

  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("which UART does the board machine use?")) << tmux.screen();
  EXPECT_NE(line("Subj:").find("Serial port at 33600"), std::string::npos) << tmux.screen();
  EXPECT_NE(line("From:").find("Nils Berg"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in Letters addressed to you")) << tmux.screen();
  EXPECT_TRUE(waitForMarks("Serial port at 33600", "  *")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (4)")) << tmux.screen();

  leaveAreaList();
  expectUnchanged();
  quit();
}

TEST_F(LocalServicesTest, MailboxIsReadAndLeftAsItWas) {
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (1)")) << tmux.screen();
  std::string area = line("MAIL  harbour.mbox");
  EXPECT_NE(area.find(" 5 "), std::string::npos) << area;
  EXPECT_NE(area.find(" 3 "), std::string::npos) << area;  // two letters have Status: RO

  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Sailing on Sunday?")) << tmux.screen();
  EXPECT_TRUE(waitForMarks("Photos of the regatta", "  *")) << tmux.screen();
  EXPECT_TRUE(waitForMarks("Minutes of the March meeting", "   ")) << tmux.screen();
  tmux.sendKeys({"End", "u"});
  EXPECT_TRUE(waitForMarks("Sailing on Sunday?", "  *")) << tmux.screen();
  tmux.sendKeys({"End", "m"});  // the reader keeps marks of a mailbox in its own status file
  EXPECT_TRUE(waitForMarks("Sailing on Sunday?", "M *")) << tmux.screen();
  tmux.sendKeys({"End", "m", "End", "u"});
  EXPECT_TRUE(waitForMarks("Sailing on Sunday?", "   ")) << tmux.screen();

  // The Latin-1 letter, shown translated for the terminal.
  tmux.sendKeys({"Home", "Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Zürich")) << tmux.screen();
  EXPECT_NE(line("From:").find("Karl Fischer"), std::string::npos) << tmux.screen();
  EXPECT_NE(line("Subj:").find("Grüße"), std::string::npos) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("Content-Type"), std::string::npos) << "header lines are hidden";
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Sailing on Sunday?")) << tmux.screen();
  EXPECT_TRUE(waitForMarks("Grüße", "  *")) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (1)")) << tmux.screen();

  leaveAreaList();
  expectUnchanged();
  quit();
}

TEST_F(LocalServicesTest, ReadAndMarkedLettersLastWhenSavedAndOnlyThen) {
  static const struct {
    const char* what;
    const char* row;  // the key that moves to its row of the file list
    const char* areasTitle;
    const char* listTitle;
    const char* last;         // the last letter of the list, unread at first
    const char* lastText;     // a line of its text
    const char* before;       // the letter before it
    const char* beforeMarks;  // its marks once marked
  } cases[] = {
      {"Hudson", "Home", "Message Areas (4)", "Letters in Letters addressed to you",
       "Serial port at 33600", "which UART does the board machine use?", "Ice on the fjord", "M *"},
      {"mailbox", "Down", "Message Areas (1)", "Letters in harbour.mbox", "Sailing on Sunday?",
       "Sunday", "Minutes of the March meeting", "M  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto openList = [&] {
      tmux.sendKeys({"Home", c.row, "Enter"});
      ASSERT_TRUE(tmux.waitFor(c.areasTitle)) << tmux.screen();
      tmux.sendKeys({"Home", "Enter"});
      ASSERT_TRUE(tmux.waitFor(c.listTitle)) << tmux.screen();
      ASSERT_TRUE(tmux.waitFor(c.last)) << tmux.screen();
    };
    auto leave = [&](const char* answer) {
      tmux.sendKeys({"q"});
      ASSERT_TRUE(tmux.waitFor(c.areasTitle)) << tmux.screen();
      tmux.sendKeys({"q"});
      if (answer) {
        ASSERT_TRUE(tmux.waitFor("Save lastread pointers?")) << tmux.screen();
        tmux.sendKeys({answer});
      }
      ASSERT_TRUE(tmux.waitFor("File or Database")) << tmux.screen();
    };

    openList();
    EXPECT_TRUE(waitForMarks(c.last, "   ")) << tmux.screen();
    tmux.sendKeys({"End", "Enter"});
    ASSERT_TRUE(tmux.waitFor(c.lastText)) << tmux.screen();
    tmux.sendKeys({"q"});
    ASSERT_TRUE(tmux.waitFor(c.listTitle)) << tmux.screen();
    tmux.sendKeys({"End", "Up", "m"});
    EXPECT_TRUE(waitForMarks(c.before, c.beforeMarks)) << tmux.screen();
    leave("y");

    // Opened again: read and marked as left.
    openList();
    EXPECT_TRUE(waitForMarks(c.last, "  *")) << tmux.screen();
    EXPECT_TRUE(waitForMarks(c.before, c.beforeMarks)) << tmux.screen();
    // Undone, and left without saving: the saved state stays.
    tmux.sendKeys({"End", "u", "End", "Up", "m"});
    EXPECT_TRUE(waitForMarks(c.last, "   ")) << tmux.screen();
    leave("n");
    openList();
    EXPECT_TRUE(waitForMarks(c.last, "  *")) << tmux.screen();
    EXPECT_TRUE(waitForMarks(c.before, c.beforeMarks)) << tmux.screen();
    leave(nullptr);
  }
  expectUnchanged();
  EXPECT_EQ(orvtest::sortedNames(home.file("hudson")).size(), std::size(kBaseFiles))
      << "nothing is added beside the base";
  quit();
}

}  // namespace
