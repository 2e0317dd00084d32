// Orvandel - tests/e2e/Resize_test.cc
// A terminal that changes size while the reader runs: the screen is laid
// out for the new size, a terminal below 80x24 gets a message until it is
// large enough again, and nothing is lost on the way (the open service, the
// cursor and the viewer position, a question or a letter being written).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/SampleHome.h"
#include "tests/support/Tmux.h"

namespace {

class ResizeTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!orvtest::Archiver::available(orvtest::ArchiveKind::Zip))
      GTEST_SKIP() << "zip and unzip are not installed";
  }

  void start(const std::string& extraRc = "") {
    std::string error;
    ASSERT_TRUE(orvtest::makeSampleHome(home, extraRc, &error)) << error;
    run();
  }
  void run() {
    ASSERT_TRUE(tmux.startReader(home, 80, 24, {{"TZ", "UTC"}}));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  testing::AssertionResult step(std::initializer_list<std::string> keys, const std::string& text) {
    tmux.sendKeys(keys);
    if (tmux.waitFor(text)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waiting for " << text << "\n" << tmux.screen();
  }

  static bool waitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 250; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
  }

  // Resizes and waits until the screen is drawn for the new size: its last
  // line holds text (a frame corner, a bottom line).
  testing::AssertionResult resize(int width, int height, const std::string& lastLine) {
    if (!tmux.resize(width, height)) return testing::AssertionFailure() << "tmux refused";
    if (waitUntil([&] {
          std::vector<std::string> lines = tmux.screenLines();
          return static_cast<int>(lines.size()) == height &&
                 lines.back().find(lastLine) != std::string::npos;
        }))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not drawn for " << width << "x" << height << "\n"
                                       << tmux.screen();
  }
  // The same screen as before, colours (and so the cursor bar) included.
  testing::AssertionResult waitForScreen(const std::string& expected) {
    if (waitUntil([&] { return tmux.screenWithColors() == expected; }))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "now:\n" << tmux.screen();
  }

  std::string line(const std::string& text) const {
    for (const std::string& l : tmux.screenLines())
      if (l.find(text) != std::string::npos) return l;
    return "";
  }
  // The screen column (not the byte) at which text starts in the line l,
  // -1 when it is not there.
  static int columnIn(const std::string& l, const std::string& text) {
    const size_t at = l.find(text);
    if (at == std::string::npos) return -1;
    int column = 0;
    for (size_t i = 0; i < at; ++i)
      if ((static_cast<unsigned char>(l[i]) & 0xC0) != 0x80) ++column;
    return column;
  }
  int column(const std::string& text) const { return columnIn(line(text), text); }
  // The columns of a line of the screen.
  static int utf8Length(const std::string& l) { return columnIn(l + "\x01", "\x01"); }

  // Alt-X, not saving anything on the way.
  void quit() {
    tmux.sendKeys({"M-x"});
    for (int i = 0; i < 250 && tmux.exitStatus() == -1; ++i) {
      const std::string screen = tmux.screen();
      if (screen.find("Save lastread pointers?") != std::string::npos ||
          screen.find("Save new replies?") != std::string::npos)
        tmux.sendKeys({"n"});
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(tmux.waitForExit()) << tmux.screen();
    EXPECT_EQ(tmux.exitStatus(), 0) << tmux.errorOutput();
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(ResizeTest, ListsAndViewerAreLaidOutForTheNewSize) {
  start();
  ASSERT_TRUE(step({"p"}, "NORTHWND.MO1"));
  ASSERT_TRUE(step({"Down"}, "NORTHWND.MO1"));
  const std::string packets = tmux.screenWithColors();

  // Larger: the box is centred in the new width, the key help moves to the
  // new bottom.
  ASSERT_TRUE(resize(100, 30, "└───"));
  EXPECT_EQ(column("│  Packet"), 18) << tmux.screen();
  EXPECT_EQ(columnIn(tmux.screenLines()[28], "O: change sort Order"), 2) << tmux.screen();
  EXPECT_EQ(columnIn(tmux.screenLines()[28], "Q: Back to service list │"), 75) << tmux.screen();
  // Back to 80x24: exactly the screen of before, the cursor on the second
  // packet.
  ASSERT_TRUE(resize(80, 24, "└───"));
  ASSERT_TRUE(waitForScreen(packets));

  // The viewer keeps the letter and the line it shows.
  ASSERT_TRUE(step({"Up", "Enter"}, "Info on HARBOUR.QWK and Area"));
  ASSERT_TRUE(step({"Home", "Down", "Down", "Enter"}, "Letters in Main Board"));
  ASSERT_TRUE(step({"Enter"}, "Subj: Welcome aboard"));
  ASSERT_TRUE(step({"Down", "Down"}, "Line:     3/"));
  const std::string viewer = tmux.screenWithColors();
  const std::string firstRow = tmux.screenLines()[5];
  ASSERT_TRUE(resize(120, 40, "F1 or ? - Help"));
  EXPECT_NE(line("Msg#:").find("Msg#: 1 of 1"), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Line:     3/"), std::string::npos) << tmux.screen();
  EXPECT_EQ(tmux.screenLines()[5], firstRow) << tmux.screen();
  EXPECT_EQ(column("F1 or ? - Help"), 120 - 15) << "the bottom line spans the width";
  ASSERT_TRUE(resize(80, 24, "F1 or ? - Help"));
  ASSERT_TRUE(waitForScreen(viewer));
  // And the service is still open: back through the letter list to the
  // area list of the packet.
  ASSERT_TRUE(step({"q"}, "Letters in Main Board"));
  ASSERT_TRUE(step({"q"}, "Info on HARBOUR.QWK and Area"));
  quit();
}

TEST_F(ResizeTest, TooSmallATerminalWaitsForALargerOne) {
  start();
  ASSERT_TRUE(step({"f"}, "Unix Mail File"));
  ASSERT_TRUE(step({"Down", "Enter"}, "Message Areas (1)"));
  const std::string areas = tmux.screenWithColors();

  struct Small {
    int width, height;
  };
  for (Small small : {Small{79, 24}, Small{80, 23}, Small{40, 10}}) {
    SCOPED_TRACE(std::to_string(small.width) + "x" + std::to_string(small.height));
    ASSERT_TRUE(tmux.resize(small.width, small.height));
    const std::string size = "This terminal has " + std::to_string(small.width) + "x" +
                             std::to_string(small.height) + ".";
    ASSERT_TRUE(tmux.waitFor(size)) << tmux.screen();
    EXPECT_NE(tmux.screen().find("A screen at least 80x24 is required."), std::string::npos)
        << tmux.screen();
    EXPECT_NE(tmux.screen().find("Make it larger to go on."), std::string::npos);
    // Keys wait too: none of them reaches the area list.
    tmux.sendKeys({"q", "Enter"});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(tmux.screen().find(size), std::string::npos) << tmux.screen();
  }
  ASSERT_TRUE(resize(80, 24, "└───"));
  ASSERT_TRUE(waitForScreen(areas));
  EXPECT_EQ(tmux.exitStatus(), -1) << "still running";
  ASSERT_TRUE(step({"Enter"}, "Letters in harbour.mbox"));
  quit();
}

TEST_F(ResizeTest, AQuestionAndALetterBeingWrittenSurviveAResize) {
  std::string error;
  ASSERT_TRUE(orvtest::makeSampleHome(
      home, "editor: " + home.file("editor.sh") + "\nSkipTaglineBox: Yes\n", &error))
      << error;
  ASSERT_TRUE(orvtest::writeScript(home.file("editor.sh"),
                                   "printf 'Written while resizing.\\n' >> \"$1\"\n"));
  run();
  // A question stays open across the new size and is answered as usual:
  // asked on a large terminal, its box is moved into the smaller one.
  ASSERT_TRUE(step({"p"}, "HARBOUR .QWK"));
  ASSERT_TRUE(resize(120, 40, "└───"));
  ASSERT_TRUE(step({"k"}, "Do you really want to delete HARBOUR.QWK?"));
  EXPECT_EQ(column("Do you really want"), 39) << tmux.screen();  // its box ends in column 81
  ASSERT_TRUE(resize(80, 24, "└───"));
  EXPECT_TRUE(waitUntil([&] {
    return column("│ Do you really want to delete HARBOUR.QWK? │") >= 0;
  })) << tmux.screen();
  EXPECT_NE(tmux.screen().find("[Yes]"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitForGone("Do you really want to delete")) << tmux.screen();
  // Then the packet list is laid out for the new size.
  EXPECT_TRUE(waitUntil([&] { return column("│  Packet") == 8; })) << tmux.screen();
  EXPECT_TRUE(orvtest::exists(home.file("orvnd/down/HARBOUR.QWK")));

  // A reply: the header box is open while the terminal shrinks below
  // 80x24 and grows again; the subject typed before and after is kept.
  ASSERT_TRUE(step({"Home", "Enter"}, "Info on HARBOUR.QWK and Area"));
  ASSERT_TRUE(step({"Home", "Down", "Down", "Enter"}, "Letters in Main Board"));
  ASSERT_TRUE(step({"Enter"}, "Subj: Welcome aboard"));
  ASSERT_TRUE(step({"r"}, "Subj: Re: Welcome aboard"));
  tmux.type("Thanks");
  ASSERT_TRUE(tmux.waitFor("Subj: Thanks")) << tmux.screen();
  ASSERT_TRUE(tmux.resize(60, 20));
  ASSERT_TRUE(tmux.waitFor("This terminal has 60x20.")) << tmux.screen();
  ASSERT_TRUE(tmux.resize(90, 26));
  ASSERT_TRUE(tmux.waitFor("Subj: Thanks")) << tmux.screen();
  tmux.type(", Mary");
  ASSERT_TRUE(tmux.waitFor("Subj: Thanks, Mary")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("Subj: Thanks, Mary")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Subj: Welcome aboard")) << tmux.screen();

  // Leaving saves the reply (with the one of the earlier run).
  ASSERT_TRUE(step({"q"}, "Letters in Main Board"));
  ASSERT_TRUE(step({"q"}, "Message Areas"));
  ASSERT_TRUE(step({"q"}, "Save lastread pointers?"));
  ASSERT_TRUE(step({"n"}, "Save new replies?"));
  ASSERT_TRUE(step({"y"}, "HARBOUR .QWK"));
  TempHome unpacked;
  ASSERT_TRUE(orvtest::Archiver::extract(home.file("orvnd/up/HARBOUR.rep"), unpacked.path()).ok());
  const std::string msg = unpacked.readFile("HARBOUR.msg");
  EXPECT_NE(msg.find("Thanks, Mary"), std::string::npos);
  EXPECT_NE(msg.find("Written while resizing."), std::string::npos);
  EXPECT_NE(msg.find("Re: Saturday meeting"), std::string::npos) << "the earlier reply stays";
  quit();
}

// With a question open, a new size lays out the screen below at once (the
// key strip at the new bottom, nothing of it left in mid-screen) and the
// question box in the middle of the new screen; the box after it too.
TEST_F(ResizeTest, AQuestionOpenIsLaidOutWithTheScreenAtOnce) {
  start();
  ASSERT_TRUE(step({"p"}, "HARBOUR .QWK"));
  ASSERT_TRUE(step({"Enter"}, "Info on HARBOUR.QWK and Area"));
  ASSERT_TRUE(step({"Home", "Down", "Down", "Enter"}, "Letters in Main Board"));
  ASSERT_TRUE(step({"s"}, "Save which?"));
  auto rowOf = [&](const std::string& text) {
    const std::vector<std::string> lines = tmux.screenLines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  ASSERT_TRUE(resize(100, 30, "\xE2\x94\x94\xE2\x94\x80"));
  EXPECT_TRUE(waitUntil([&] { return rowOf("L: List all/unread") == 28; })) << tmux.screen();
  EXPECT_EQ(rowOf("A: Addressbook"), 26) << tmux.screen();
  EXPECT_EQ(rowOf("Save which?"), 13) << tmux.screen();
  EXPECT_EQ(column("Save which?"), (100 - 11) / 2) << tmux.screen();
  // The file name box comes in the middle of the new size too.
  ASSERT_TRUE(step({"t"}, "Append to file:"));
  EXPECT_EQ(rowOf("Append to file:"), 14) << tmux.screen();
  EXPECT_EQ(column("Append to file:"), 22) << tmux.screen();
  ASSERT_TRUE(resize(80, 24, "\xE2\x94\x94\xE2\x94\x80"));
  EXPECT_TRUE(waitUntil([&] { return rowOf("Append to file:") == 11; })) << tmux.screen();
  EXPECT_EQ(column("Append to file:"), 12) << tmux.screen();
  EXPECT_EQ(rowOf("L: List all/unread"), 22) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Append to file:")) << tmux.screen();
  quit();
}

// The boxes that read their own keys are laid out again too: the search
// box over the letter list (the list and its key strip at the new size
// below it), the Ctrl-T prompt over the viewer and the tagline list's
// input row; what was typed stays.
TEST_F(ResizeTest, TheSearchBoxAndTheTaglineRowsAreLaidOutAgain) {
  start();
  auto rowOf = [&](const std::string& text) {
    const std::vector<std::string> lines = tmux.screenLines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  ASSERT_TRUE(step({"p"}, "HARBOUR .QWK"));
  ASSERT_TRUE(step({"Enter"}, "Info on HARBOUR.QWK and Area"));
  ASSERT_TRUE(step({"Home", "Down", "Down", "Enter"}, "Letters in Main Board"));
  ASSERT_TRUE(step({"/"}, "Search for:"));
  tmux.type("wel");
  ASSERT_TRUE(tmux.waitFor("<wel")) << tmux.screen();
  ASSERT_TRUE(resize(132, 43, "\xE2\x94\x94\xE2\x94\x80"));
  EXPECT_TRUE(waitUntil([&] { return rowOf("Search for:") == 20; })) << tmux.screen();
  EXPECT_EQ(column("Search for:"), (132 - 60) / 2 + 2) << tmux.screen();
  EXPECT_EQ(rowOf("L: List all/unread"), 41) << "the key strip at the new bottom\n"
                                             << tmux.screen();
  ASSERT_TRUE(resize(80, 24, "\xE2\x94\x94\xE2\x94\x80"));
  EXPECT_TRUE(waitUntil([&] { return rowOf("Search for:") == 11; })) << tmux.screen();
  EXPECT_EQ(rowOf("L: List all/unread"), 22) << tmux.screen();
  tmux.type("come");
  ASSERT_TRUE(tmux.waitFor("<welcome")) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Search for:")) << tmux.screen();

  // Ctrl-T over the viewer: the prompt spans the new width.
  ASSERT_TRUE(step({"Home", "Enter"}, "Subj: Welcome aboard"));
  ASSERT_TRUE(step({"C-t"}, "Enter new tagline:"));
  tmux.sendKeys({"Home"});
  tmux.type("Fair ");
  ASSERT_TRUE(resize(100, 30, "F1 or ? - Help"));
  EXPECT_TRUE(waitUntil([&] {
    const std::string l = line("Enter new tagline:");
    return columnIn(l,
                    "\xE2\x94\x82"
                    "Enter") == 1 &&
           utf8Length(l) == 99;
  })) << tmux.screen();
  ASSERT_TRUE(resize(80, 24, "F1 or ? - Help"));
  EXPECT_TRUE(waitUntil([&] { return utf8Length(line("Enter new tagline:")) == 79; }))
      << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Enter new tagline:")) << tmux.screen();

  // E in the tagline list: its input row in the list of the new size.
  ASSERT_TRUE(step({"t"}, "Q: Quit taglines"));
  tmux.sendKeys({"e"});
  tmux.type("Grown");
  ASSERT_TRUE(tmux.waitFor("Grown")) << tmux.screen();
  ASSERT_TRUE(resize(100, 30, "F1 or ? - Help"));
  EXPECT_TRUE(waitUntil([&] { return rowOf("Esc: cancel") == 5 + 30 - 12; })) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Grown"), std::string::npos) << tmux.screen();
  tmux.type(" tall");
  tmux.sendKeys({"Enter"});
  EXPECT_TRUE(waitUntil([&] {
    return orvtest::readWhole(home.file("orvnd/taglines")).find("Grown tall\n") !=
           std::string::npos;
  })) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Q: Quit taglines")) << tmux.screen();
  quit();
}

}  // namespace
