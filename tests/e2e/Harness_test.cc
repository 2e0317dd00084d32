// Orvandel - tests/e2e/Harness_test.cc
// The terminal harness itself: screen text (UTF-8 included), keys, exit
// status and standard error of the program it runs.

#include <gtest/gtest.h>

#include "tests/support/Tmux.h"

TEST(HarnessTest, RunsACommandInARealTerminal) {
  TempHome home;
  Tmux tmux;
  ASSERT_TRUE(tmux.start(home,
                         {"sh", "-c",
                          "printf '\\342\\226\\221 %s %s\\n' \"$TERM\" \"$(stty size)\"; "
                          "read answer; echo \"got $answer\" >&2; exit 3"},
                         81, 25));
  ASSERT_TRUE(tmux.waitFor("░ tmux-256color 25 81")) << tmux.screen();
  tmux.type("yes");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForExit());
  EXPECT_EQ(tmux.exitStatus(), 3);
  EXPECT_EQ(tmux.errorOutput(), "got yes\n");
  EXPECT_NE(tmux.terminalModes().find(" icanon"), std::string::npos);
}
