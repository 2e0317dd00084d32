// Orvandel - tests/e2e/KeyHelp_test.cc
// F1 and ? on the list screens in a real terminal: the key help box of the
// screen over it, and the screen exactly as it was once a key hides it.

#include <gtest/gtest.h>

#include "tests/support/FileChecks.h"
#include "tests/support/Tmux.h"

using orvtest::readWhole;

namespace {

class KeyHelpTest : public testing::Test {
 protected:
  void SetUp() override {
    home.writeRc("");
    home.writeFile("orvnd/down/HARBOUR.QWK", readWhole(ORV_SOURCE_DIR "/samples/HARBOUR.QWK"));
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  // The box of the key shown over the screen, then any key: the screen as
  // before, the key used up.
  void helpOver(const std::string& key, const std::string& shown) {
    const std::string before = tmux.screen();
    tmux.sendKeys({key});
    ASSERT_TRUE(tmux.waitFor(shown)) << tmux.screen();
    EXPECT_NE(tmux.screen().find("F1/?: This help"), std::string::npos) << tmux.screen();
    tmux.sendKeys({"k"});
    ASSERT_TRUE(tmux.waitForGone("F1/?: This help")) << tmux.screen();
    EXPECT_EQ(tmux.screen(), before);
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(KeyHelpTest, EveryListScreenShowsItsKeys) {
  helpOver("F1", "Enter: Open the service");
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("HARBOUR")) << tmux.screen();
  helpOver("?", "K: Kill packet (also Delete)");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  helpOver("?", "Right: Next area with letters");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in ")) << tmux.screen();
  helpOver("F1", "Left: Previous unread letter");
  tmux.sendKeys({"a"});
  ASSERT_TRUE(tmux.waitFor("Quit addressbook")) << tmux.screen();
  helpOver("?", "Enter: Take the entry as recipient");
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Quit addressbook")) << tmux.screen();
  // The viewer's own box has the movement keys too.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj:")) << tmux.screen();
  tmux.sendKeys({"?"});
  ASSERT_TRUE(tmux.waitFor("PgUp/PgDn: Scroll one page")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("R: Reply to letter"), std::string::npos);
}

}  // namespace
