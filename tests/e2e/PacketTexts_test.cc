// Orvandel - tests/e2e/PacketTexts_test.cc
// The bulletins and screens a packet carries, in a real terminal: B in the
// area list lists them, Enter shows one in the ANSI viewer (its colours
// too), and a service without any says so.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/Archiver.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/ReaderSteps.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;

// One reader session walks the whole path, so each step starts from the screen the step before it
// left. Every key is followed by a wait for text of the screen it leads to; without that, the next
// key or check could meet the old screen.
TEST(PacketTextsE2e, BListsTheTextsAndEnterShowsOne) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  TempHome home;
  orvtest::QwkPacket p;
  p.conference(1, "General");
  p.letter(1, "ALICE", "JOHN DOE", "Hello", "Text.\n");
  orvtest::FileSet files = orvtest::QwkPacketBuilder(p).files();
  // HELLO comes with colour codes for the ANSI viewer check further down, and no GOODBYE is put
  // in, which the check for its absent row relies on.
  files.put("HELLO", "\x1b[1;31mWelcome in red\x1b[0m\r\nto the board.\r\n");
  files.put("NEWS", "News of the week.\r\n");
  files.put("BLT-0.1", "Bulletin number one.\r\n");
  home.writeFile("orvnd/down/.keep", "");
  ASSERT_TRUE(
      Archiver::writePacket(files, ArchiveKind::Zip, home.file("orvnd/down/MYBBS.QWK")).ok());
  home.writeRc("PersonalArea: No\n");
  Tmux tmux;
  ASSERT_TRUE(tmux.startReader(home));
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  // The list pads the name to eight characters before the extension, hence the three spaces after
  // MYBBS.
  orvtest::openPacketFromList(tmux, "MYBBS   .QWK");

  tmux.sendKeys({"b"});
  ASSERT_TRUE(tmux.waitFor("Bulletins and Files")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Welcome screen (HELLO)"), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Bulletin (BLT-0.1)"), std::string::npos) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("Goodbye"), std::string::npos) << "no GOODBYE file came";
  // The list opens on HELLO, so one Down reaches NEWS.
  tmux.sendKeys({"Down", "Enter"});
  ASSERT_TRUE(tmux.waitFor("ANSI View: News (NEWS)")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("News of the week."), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();

  // The welcome screen in its colours.
  tmux.sendKeys({"b"});
  ASSERT_TRUE(tmux.waitFor("Bulletins and Files")) << tmux.screen();
  // Home selects the first row, HELLO, wherever the selection stood when the list opened.
  tmux.sendKeys({"Home", "Enter"});
  ASSERT_TRUE(tmux.waitFor("ANSI View: Welcome screen (HELLO)")) << tmux.screen();
  const std::string colours = tmux.screenWithColors();
  // The match begins at 31m, red, so attributes set ahead of it, such as bold, do not matter; 40
  // is the black background.
  EXPECT_NE(colours.find("31m\033[40mWelcome in red"), std::string::npos) << colours;
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  // Escape closes the list and shows nothing.
  tmux.sendKeys({"b"});
  ASSERT_TRUE(tmux.waitFor("Bulletins and Files")) << tmux.screen();
  tmux.sendKeys({"Escape"});
  ASSERT_TRUE(tmux.waitForGone("Bulletins and Files")) << tmux.screen();
  // This means something only once the list is gone: a viewer would have taken its place.
  EXPECT_EQ(tmux.screen().find("ANSI View"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QWK")) << tmux.screen();

  // The Demo service carries none: B says so.
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();
  tmux.sendKeys({"d"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"b"});
  ASSERT_TRUE(tmux.waitFor("No bulletins or files came with this packet")) << tmux.screen();
  // Enter dismisses the message.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForGone("No bulletins or files")) << tmux.screen();
}

}  // namespace
