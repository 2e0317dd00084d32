// Orvandel - tests/e2e/WholeNames_test.cc
// Long file names in a real terminal: the packet list shows them whole,
// widening its box as far as the screen allows and cutting with a mark
// beyond, and its delete question names them whole; the file list shows
// the configured paths beside their kinds.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/FileChecks.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::readWhole;

std::string lineWith(const Tmux& tmux, const std::string& text) {
  for (const std::string& l : tmux.screenLines())
    if (l.find(text) != std::string::npos) return l;
  return "";
}

TEST(WholeNamesE2e, PacketAndFileListsShowLongNames) {
  TempHome home;
  const std::string packet = readWhole(ORV_SOURCE_DIR "/samples/HARBOUR.QWK");
  home.writeFile("orvnd/down/HARBOUR.QWK", packet);
  home.writeFile("orvnd/down/ANSI_DEMO.QWK", packet);
  home.writeFile("orvnd/down/harbour-light-2024.qwk", packet);
  home.writeFile("orvnd/down/harbour-light-bbs-mail-of-march-2024.qwk", packet);
  const std::string mbox = "mail/" + std::string(60, 'm') + ".mbox";
  home.writeFile(mbox, "");
  home.writeRc("UnixMail: " + home.file(mbox) + "\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();

  tmux.sendKeys({"p"});
  ASSERT_TRUE(tmux.waitFor("ANSI_DEMO.QWK ")) << tmux.screen();
  EXPECT_NE(lineWith(tmux, "HARBOUR .QWK").find("HARBOUR .QWK"), std::string::npos);
  EXPECT_NE(lineWith(tmux, "harbour-light-2024.qwk "), "") << tmux.screen();
  // The longest name is cut with "»" before a blank and the date.
  const std::string cut = lineWith(tmux, "harbour-light-bbs-");
  EXPECT_NE(cut.find("\xC2\xBB "), std::string::npos) << tmux.screen();
  EXPECT_EQ(cut.find("2024.qwk"), std::string::npos) << tmux.screen();
  // The delete question names the packet whole.
  tmux.sendKeys({"End", "k"});
  ASSERT_TRUE(tmux.waitFor("delete harbour-light-bbs-mail-of-march-2024.qwk?")) << tmux.screen();
  tmux.sendKeys({"n"});
  ASSERT_TRUE(tmux.waitForGone("Do you really want to delete")) << tmux.screen();

  tmux.sendKeys({"q", "f"});
  ASSERT_TRUE(tmux.waitFor("Unix Mail File")) << tmux.screen();
  // The path keeps its end, which names the file.
  const std::string row = lineWith(tmux, "Unix Mail File");
  EXPECT_NE(row.find("\xC2\xAB"), std::string::npos) << tmux.screen();
  EXPECT_NE(row.find("mmm.mbox"), std::string::npos) << tmux.screen();
}

}  // namespace
