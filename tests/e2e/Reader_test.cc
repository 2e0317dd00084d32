// Orvandel - tests/e2e/Reader_test.cc
// The reader in a real terminal: the first screen, the quit question, Alt-X,
// the terminal size check, StartupService, the System Call box.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/FileChecks.h"
#include "tests/support/Tmux.h"

namespace {

// The error tests compare this with errorOutput() as a whole, so the line breaks at both ends
// count as much as the words.
const char* const kTooSmall = "\nError: A screen at least 80x24 is required.\n\n";

// gtest builds a new fixture for each test, so no rc file, screen or exit status carries over.
// Tests that need several readers make their own TempHome and Tmux in a loop and leave the members
// here unused.
class ReaderTest : public testing::Test {
 protected:
  // Starts the reader with rc as its rc file and waits for the service list.
  void start(const std::string& rc = "", int width = 80, int height = 24) {
    // The rc file is written first so that the settings hold from the first screen on. The ASSERT_
    // macros return from the function they stand in: a failure below ends start(), not the test
    // that called it.
    home.writeRc(rc);
    ASSERT_TRUE(tmux.startReader(home, width, height));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  // The terminal is back in line mode with echo after the program ended.
  void expectTerminalRestored() {
    // The spaces in the patterns matter: " icanon" does not match inside "-icanon", and " echo "
    // matches neither "-echo" nor longer mode names such as "echoe".
    std::string modes = tmux.terminalModes();
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
  }

  // Members are destroyed in reverse order, so the terminal goes before the home its reader was
  // started on.
  TempHome home;
  Tmux tmux;
};

// The README shows the first screen as the reader draws it; this keeps it
// true. ORV_UPDATE_README=1 writes the current screen into the README.
TEST_F(ReaderTest, FirstScreenIsTheOneTheReadmeShows) {
  start();
  ASSERT_TRUE(tmux.waitFor("Q: Quit Orvandel"));
  const std::string screen = tmux.screen();
  for (const char* text :
       {"┌─┤Orvandel Offline Mail Reader 0.08├───",
        "│       Welcome to Orvandel Offline Mail Reader!       │",
        "┌─┤Services available├───────┐", "│   Offline Mail Packets     │",
        "│   Mail Files/Databases     │", "│   Reply Packet Manager     │",
        "│   Demo Service             │", "░░░░", " A: Addressbook ", " F: Files/databases ",
        " P: Packets ", " D: Demo ", " R: Replies ", " Q: Quit Orvandel "})
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;

  const std::string readmePath = ORV_SOURCE_DIR "/README.md";
  const std::string begin = "<!-- first-screen -->\n```\n", end = "```\n<!-- /first-screen -->";
  std::string readme = orvtest::readWhole(readmePath);
  size_t from = readme.find(begin), to = readme.find(end);
  ASSERT_NE(from, std::string::npos) << "README.md has no first-screen block";
  ASSERT_NE(to, std::string::npos);
  from += begin.size();
  const std::string shown = readme.substr(from, to - from);
  if (const char* update = std::getenv("ORV_UPDATE_README");
      update && *update == '1' && shown != screen) {
    readme.replace(from, to - from, screen);
    std::ofstream(readmePath, std::ios::binary) << readme;
    return;
  }
  EXPECT_EQ(shown, screen) << "run with ORV_UPDATE_README=1 to update";
}

// The question is opened four times and left in four ways: Escape, the No button, the N key, and
// Enter on Yes. Only the last may end the program.
TEST_F(ReaderTest, QuitQuestion) {
  start();
  tmux.sendKeys({"Q"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?"));
  EXPECT_NE(tmux.screen().find("[Yes]"), std::string::npos);
  tmux.sendKeys({"Escape"});  // keeps the program
  // Waiting until the box has gone is needed before the next key: the following waitFor looks for
  // the same text and would otherwise be met by the old box.
  ASSERT_TRUE(tmux.waitForGone("Do you really want to quit Orvandel?"));
  tmux.sendKeys({"q"});  // lower case is the same key
  ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?"));
  tmux.sendKeys({"Tab"});
  ASSERT_TRUE(tmux.waitFor("[No]"));
  tmux.sendKeys({"Enter"});  // No
  ASSERT_TRUE(tmux.waitForGone("Do you really want to quit Orvandel?"));
  // -1 stands for a reader that is still running, so answering No must not have ended it.
  EXPECT_EQ(tmux.exitStatus(), -1);
  tmux.sendKeys({"BSpace"});  // Backspace is a back key too
  ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?"));
  tmux.sendKeys({"n"});  // N answers No at once
  ASSERT_TRUE(tmux.waitForGone("Do you really want to quit Orvandel?"));
  tmux.sendKeys({"Q"});
  ASSERT_TRUE(tmux.waitFor("Do you really want to quit Orvandel?"));
  // No Tab this time: Yes is the button marked when the box opens, so Enter alone confirms.
  tmux.sendKeys({"Enter"});  // Yes
  ASSERT_TRUE(tmux.waitForExit());
  EXPECT_EQ(tmux.exitStatus(), 0);
  EXPECT_EQ(tmux.errorOutput(), "");
  expectTerminalRestored();
}

TEST_F(ReaderTest, AltXEndsAtOnce) {
  start();
  tmux.sendKeys({"M-x"});
  // No key follows M-x, so a quit question coming up here would keep the reader running and fail
  // this wait.
  ASSERT_TRUE(tmux.waitForExit());
  EXPECT_EQ(tmux.exitStatus(), 0);
  expectTerminalRestored();
}

TEST_F(ReaderTest, TerminalSizeIsChecked) {
  struct {
    int width, height;
    const char* error;
  } sizes[] = {
      {79, 25, kTooSmall}, {80, 23, kTooSmall}, {1000, 30, "\nError: Too much columns.\n\n"}};
  for (const auto& size : sizes) {
    TempHome small;
    small.writeRc("");
    Tmux terminal;
    ASSERT_TRUE(terminal.startReader(small, size.width, size.height));
    ASSERT_TRUE(terminal.waitForExit()) << size.width << "x" << size.height;
    EXPECT_EQ(terminal.exitStatus(), 1);
    EXPECT_EQ(terminal.errorOutput(), size.error);
    std::string modes = terminal.terminalModes();
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
  }
}

TEST_F(ReaderTest, StartupServiceChoosesTheList) {
  struct {
    const char* rc;
    const char* message;
  } cases[] = {
      // Each says where it looked.
      {"StartupService: PACKET\n", "No packets found in ~/orvnd/down"},
      {"StartupService: packet\nCallReplyMgr: Yes\n", "No reply information found in ~/orvnd/inf"},
      {"StartupService: File\n",
       "No files/databases found: neither UnixMail nor HudsonMsgBase is set"},
      {"StartupService: REPLY\n", "No reply information found in ~/orvnd/inf"},
  };
  for (const auto& c : cases) {
    TempHome caseHome;
    caseHome.writeRc(c.rc);
    Tmux terminal;
    ASSERT_TRUE(terminal.startReader(caseHome));
    ASSERT_TRUE(terminal.waitFor(c.message)) << c.rc << terminal.screen();
    terminal.sendKeys({"Enter"});  // Ok: back in the service list
    ASSERT_TRUE(terminal.waitForGone(c.message)) << c.rc;
    EXPECT_NE(terminal.screen().find("Services available"), std::string::npos);
  }
}

TEST_F(ReaderTest, ServiceKeysChooseAService) {
  start();
  // One service key is sent in lower case and one in upper case, and one message is closed with
  // Escape and the other with Enter, so both spellings and both ways out are covered.
  tmux.sendKeys({"f"});
  ASSERT_TRUE(tmux.waitFor("No files/databases found"));
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("No files/databases found"));
  tmux.sendKeys({"P"});
  ASSERT_TRUE(tmux.waitFor("No packets found"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("No packets found"));
}

TEST_F(ReaderTest, WithoutTheDemoService) {
  start("OmitDemoService: Yes\n");
  // Text that must be absent is also absent from a screen not yet drawn. Waiting for the last
  // entry of the key strip gives the two checks for the demo service their meaning.
  ASSERT_TRUE(tmux.waitFor("Q: Quit Orvandel"));
  std::string screen = tmux.screen();
  EXPECT_EQ(screen.find("Demo Service"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("D: Demo"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Reply Packet Manager"), std::string::npos) << screen;
}

TEST_F(ReaderTest, ColoursComeFromTheScheme) {
  // The first scheme leaves out the third value and its rows come out bold; the second says NORMAL
  // and its border does not. The two lines also differ in case and in spaces after the commas. In
  // the sequences looked for below, 33 and 41 are yellow on red, 32 and 45 green on magenta.
  start("ServiceList: yellow,red\nServiceListBorder: GREEN, MAGENTA, NORMAL\n");
  std::string screen = tmux.screenWithColors();
  // The rows in bold yellow on red; the cursor row as the selection bar
  // (black on white); the border green on magenta without bold.
  EXPECT_NE(screen.find("\033[1m\033[33m\033[41m   Mail Files/Databases"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\033[30m\033[47m   Offline Mail Packets"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\033[32m\033[45m┌─┤"), std::string::npos) << screen;
}

TEST_F(ReaderTest, TransparencyShowsTheTerminalBackground) {
  start("Transparency: Yes\n");
  std::string screen = tmux.screen();
  EXPECT_EQ(screen.find("░"), std::string::npos) << screen;
  // In the sequences below, 49 selects the terminal's default background while 40 is an explicit
  // black. That is how the see-through background and the shadow are told apart, which the plain
  // screen text cannot show.
  std::string colours = tmux.screenWithColors();
  // The background in the terminal's own colours; the shadow, black on
  // black, stays black.
  EXPECT_NE(colours.find("\033[37m\033[49m                        \033[1m\033[36m\033[44m┌"),
            std::string::npos)
      << colours;
  EXPECT_NE(colours.find("\033[30m\033[40m  "), std::string::npos) << colours;
}

TEST_F(ReaderTest, AltDRunsTheShellUnderTheSystemCallBox) {
  start();
  tmux.sendKeys({"M-d"});
  ASSERT_TRUE(tmux.waitFor("│ System Call │"));
  // The exit at the end closes the shell and brings the reader back. The file name is relative and
  // is read back through home, so the shell has to run in the home directory.
  tmux.type("echo from the shell > shell.txt; exit");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  EXPECT_EQ(home.readFile("shell.txt"), "from the shell\n");
  // Leaving with Alt-X shows that the reader takes keys again after the shell had the terminal.
  tmux.sendKeys({"M-x"});
  ASSERT_TRUE(tmux.waitForExit());
  EXPECT_EQ(tmux.exitStatus(), 0);
}

}  // namespace
