// The reader killed outright (SIGKILL: nothing of its own runs) leaves its
// work directory, and perhaps an unfinished reply packet: the next start in
// the same home removes both, and nothing it did not make.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHome.h"
#include "tests/support/Tmux.h"

namespace {

using std::string;

TEST(KilledRunE2e, TheNextStartRemovesWhatAKilledRunLeft) {
  TempHome home;
  TempDir tmp;
  const Tmux::Env env = {{"TMPDIR", tmp.path()}};
  home.writeRc("");
  const string unrecorded = tmp.makeDir("ovOTHERS");
  std::vector<string> left;
  {
    Tmux tmux;
    ASSERT_TRUE(tmux.startReader(home, 80, 24, env));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
    ASSERT_TRUE(tmux.signal(SIGKILL));
    ASSERT_TRUE(tmux.waitForProgramGone());
    left = orvtest::sortedNames(tmp.path());
  }
  ASSERT_EQ(left.size(), 2u) << "its work directory and the other one";
  // A kill while a reply packet was written leaves it unfinished.
  home.writeFile("orvnd/up/MYBBS.re~", "PK\x03\x04 cut short");
  home.writeFile("orvnd/up/MYBBS.rep", "the packet");

  Tmux again;
  ASSERT_TRUE(again.startReader(home, 80, 24, env));
  ASSERT_TRUE(again.waitFor("Services available")) << again.screen();
  std::vector<string> now = orvtest::sortedNames(tmp.path());
  EXPECT_EQ(now.size(), 2u) << "its own and the one it did not make";
  for (const string& name : left) {
    if (tmp.file(name) != unrecorded) {
      EXPECT_FALSE(orvtest::exists(tmp.file(name))) << name << " was left by the killed run";
    }
  }
  EXPECT_TRUE(orvtest::exists(unrecorded));
  EXPECT_EQ(orvtest::sortedNames(home.file("orvnd/up")), std::vector<string>{"MYBBS.rep"});
  again.sendKeys({"q"});
  ASSERT_TRUE(again.waitFor("Do you really want to quit Orvandel?")) << again.screen();
  again.sendKeys({"y"});
  ASSERT_TRUE(again.waitForExit()) << again.screen();
  EXPECT_EQ(orvtest::sortedNames(tmp.path()), std::vector<string>{"ovOTHERS"});
  EXPECT_FALSE(orvtest::exists(home.file("orvnd/.workdirs"))) << "no record is left";
}

}  // namespace
