// Orvandel - tests/e2e/WorkDirectory_test.cc
// The private work directory of a real run: there, owner-only and with its
// three subdirectories while the reader runs, and gone when it ends, however
// it ends (also when its terminal is closed under it).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FileChecks.h"
#include "tests/support/TempHome.h"
#include "tests/support/Tmux.h"

namespace {

using Names = std::vector<std::string>;

unsigned modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// A Demo reply file of an earlier run holding one reply: opening the Demo
// service copies its text into a file of the work directory itself.
std::string demoReplies() {
  std::string header(168, '\0');
  header.replace(0, 3, "You");
  header.replace(36, 8, "Orvandel");
  header.replace(72, 5, "Re: x");
  header.replace(144, 23, "Jan 02, 2025   10:11:12");
  return "00001" + header + "a reply\n" + std::string(1, '\0');
}

TEST(WorkDirectoryE2e, ThereWhileTheReaderRunsAndGoneAfterANormalEnd) {
  TempHome home;
  home.writeRc("");
  home.writeFile("orvnd/up/demo.drs", demoReplies());
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();

  Names names = orvtest::sortedNames(tmux.tempDir());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].substr(0, 2), "ov");
  const std::string work = tmux.tempDir() + "/" + names[0];
  EXPECT_EQ(modeOf(work), 0700u);
  EXPECT_EQ(orvtest::sortedNames(work), (Names{"downwork", "infwork", "upwork"}));

  tmux.sendKeys({"d"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (2)")) << tmux.screen();
  EXPECT_EQ(orvtest::sortedNames(work), (Names{"1.001", "downwork", "infwork", "upwork"}));

  tmux.sendKeys({"M-x"});
  ASSERT_TRUE(tmux.waitForExit()) << tmux.screen();
  EXPECT_EQ(tmux.exitStatus(), 0) << tmux.errorOutput();
  EXPECT_EQ(orvtest::sortedNames(tmux.tempDir()), Names{});
  EXPECT_EQ(home.readFile("orvnd/up/demo.drs"), demoReplies());
}

TEST(WorkDirectoryE2e, GoneAfterAFatalError) {
  // The terminal is found too small only after the work directory was made.
  TempHome home;
  home.writeRc("");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home, 79, 25));
  ASSERT_TRUE(tmux.waitForExit());
  EXPECT_EQ(tmux.exitStatus(), 1);
  EXPECT_EQ(tmux.errorOutput(), "\nError: A screen at least 80x24 is required.\n\n");
  EXPECT_EQ(orvtest::sortedNames(tmux.tempDir()), Names{});
}

TEST(WorkDirectoryE2e, GoneWhenTheTerminalIsClosed) {
  TempHome home;
  home.writeRc("");
  home.writeFile("orvnd/up/demo.drs", demoReplies());
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"d"});
  ASSERT_TRUE(tmux.waitFor("Message Areas (2)")) << tmux.screen();
  ASSERT_EQ(orvtest::sortedNames(tmux.tempDir()).size(), 1u);
  tmux.hangUp();
  bool gone = false;
  for (int i = 0; i < 250 && !gone; ++i) {
    gone = orvtest::sortedNames(tmux.tempDir()).empty();
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(gone) << "the work directory after the hangup";
  EXPECT_EQ(tmux.errorOutput(), "\nError: The terminal is gone.\n\n");
  EXPECT_EQ(home.readFile("orvnd/up/demo.drs"), demoReplies());
}

}  // namespace
