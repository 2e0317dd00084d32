// Orvandel - tests/e2e/OwnFiles_test.cc
// The user's own files on a UTF-8 terminal: a tagline typed with characters
// beyond code page 437 is kept whole in the tagline file, and a line an
// older version wrote in code page 437 still shows its characters.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/Utf8.h"
#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/SampleHome.h"
#include "tests/support/Tmux.h"

namespace {

const std::string kTyped =
    "\xC3\x9Cn\xC3\xAF"
    "c\xC3\xB6"
    "d\xC3\xA9 tagline \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC";  // Ünïcödé tagline ✓ 日本

TEST(OwnFilesE2e, TaglinesKeepEveryCharacterTyped) {
  if (!orvtest::Archiver::available(orvtest::ArchiveKind::Zip))
    GTEST_SKIP() << "zip and unzip are not installed";
  TempHome home;
  std::string error;
  ASSERT_TRUE(orvtest::makeSampleHome(home, "", &error)) << error;
  home.writeFile("orvnd/taglines", "Caf\x82 au lait\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("HARBOUR .QWK")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Info on HARBOUR.QWK and Area")) << tmux.screen();
  tmux.sendKeys({"Home", "Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Letters in Main Board")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Subj: Welcome aboard")) << tmux.screen();
  tmux.sendKeys({"t"});
  ASSERT_TRUE(tmux.waitFor("Q: Quit taglines")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Caf\xC3\xA9 au lait"), std::string::npos) << tmux.screen();

  // E asks for the tagline in the list's last row, and says so.
  tmux.sendKeys({"e"});
  ASSERT_TRUE(tmux.waitFor("Enter new tagline:")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Esc: cancel"), std::string::npos) << tmux.screen();
  tmux.type(kTyped);
  ASSERT_TRUE(tmux.waitFor(kTyped)) << tmux.screen();
  tmux.sendKeys({"Enter"});
  const std::string wanted = "Caf\x82 au lait\n" + kTyped + "\n";
  for (int i = 0; i < 250 && orvtest::readWhole(home.file("orvnd/taglines")) != wanted; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(orvtest::readWhole(home.file("orvnd/taglines")), wanted);
  // Shown in the list as typed, the keys back.
  EXPECT_TRUE(tmux.waitFor("E: Manual enter tagline")) << tmux.screen();
  EXPECT_NE(tmux.screen().find(kTyped), std::string::npos) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Q: Quit taglines")) << tmux.screen();
  tmux.sendKeys({"M-x"});
  for (int i = 0; i < 250 && tmux.exitStatus() == -1; ++i) {
    if (tmux.screen().find("Save lastread pointers?") != std::string::npos) tmux.sendKeys({"n"});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(tmux.waitForExit()) << tmux.screen();
}

}  // namespace
