// Orvandel - tests/e2e/FirstHour_test.cc
// What a new user meets with make run: the home that scripts/make-home.sh
// fills with the samples has something real to show in every service, and
// the tour of the README shows the screens as the reader draws them there.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/FileChecks.h"

#include "tests/support/SampleHome.h"
#include "tests/support/Tmux.h"

namespace {

class FirstHourTest : public testing::Test {
 protected:
  // The home as make run prepares it, and the reader started on it.
  void start() {
    std::string error;
    ASSERT_TRUE(orvtest::makeSampleHome(home, "", &error)) << error;
    // The packet list shows the packets' times: a fixed one, in UTC.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 14;
    when.tm_hour = 19;
    when.tm_min = 30;
    for (const char* packet : {"orvnd/down/HARBOUR.QWK", "orvnd/down/NORTHWND.MO1"})
      ASSERT_TRUE(orvtest::setMtime(home.file(packet), timegm(&when)));
    ASSERT_TRUE(tmux.startReader(home, 80, 24, {{"TZ", "UTC"}}));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  // Sends keys and waits for text.
  testing::AssertionResult step(std::initializer_list<std::string> keys, const std::string& text) {
    tmux.sendKeys(keys);
    if (tmux.waitFor(text)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waiting for " << text << "\n" << tmux.screen();
  }
  // Alt-Q back to the service list; read status is not saved on the way.
  void backToServices() {
    tmux.sendKeys({"M-q"});
    for (int i = 0; i < 250; ++i) {
      const std::string screen = tmux.screen();
      if (screen.find("Save lastread pointers?") != std::string::npos) {
        tmux.sendKeys({"n"});
        ASSERT_TRUE(tmux.waitForGone("Save lastread pointers?")) << tmux.screen();
      } else if (screen.find("Services available") != std::string::npos &&
                 screen.find("Message Areas") == std::string::npos) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    FAIL() << "no way back to the service list\n" << tmux.screen();
  }
  void quit() {
    ASSERT_TRUE(step({"q"}, "Do you really want to quit Orvandel?"));
    tmux.sendKeys({"y"});
    ASSERT_TRUE(tmux.waitForExit()) << tmux.screen();
    EXPECT_EQ(tmux.exitStatus(), 0) << tmux.errorOutput();
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(FirstHourTest, EveryServiceOfTheSampleHomeHasMail) {
  start();
  // Both packets; the Blue Wave one carries a netmail letter.
  ASSERT_TRUE(step({"p"}, "NORTHWND.MO1"));
  EXPECT_NE(tmux.screen().find("HARBOUR .QWK"), std::string::npos) << tmux.screen();
  ASSERT_TRUE(step({"End", "Enter"}, "Message Areas"));
  ASSERT_TRUE(step({"Home", "Down", "Down"}, "Type: Blue Wave Netmail"));
  ASSERT_TRUE(step({"Enter"}, "Letters in FidoNet netmail"));
  ASSERT_TRUE(step({"Enter"}, "your point number is 57 below my node"));
  EXPECT_NE(tmux.screen().find("Nils Berg, 2:240/50"), std::string::npos) << tmux.screen();
  ASSERT_NO_FATAL_FAILURE(backToServices());

  // The QWK packet has the reply an earlier run wrote in its reply area.
  ASSERT_TRUE(step({"p"}, "HARBOUR .QWK"));
  ASSERT_TRUE(step({"Home", "Enter"}, "Info on HARBOUR.QWK and Area"));
  EXPECT_NE(tmux.screen().find("REPLY  Letters written by you                              1"),
            std::string::npos)
      << tmux.screen();
  ASSERT_TRUE(step({"Home", "Down", "Enter"}, "Letters in Letters addressed to you"));
  ASSERT_TRUE(step({"q"}, "Message Areas"));
  ASSERT_NO_FATAL_FAILURE(backToServices());

  // The message base with its ANSI picture, and the mailbox.
  ASSERT_TRUE(step({"f"}, "Hudson Message Base"));
  EXPECT_NE(tmux.screen().find("Unix Mail File"), std::string::npos) << tmux.screen();
  ASSERT_TRUE(step({"Enter"}, "PROGRAMMING"));
  ASSERT_TRUE(step({"End", "Enter"}, "Letters in PROGRAMMING"));
  ASSERT_TRUE(step({"End", "Enter"}, "Press V in the viewer to see this letter as a picture."));
  ASSERT_TRUE(step({"v"}, "ANSI View: The harbour light in ANSI"));
  ASSERT_TRUE(step({"q"}, "Subj: The harbour light in ANSI"));
  ASSERT_NO_FATAL_FAILURE(backToServices());
  ASSERT_TRUE(step({"f"}, "Unix Mail File"));
  ASSERT_TRUE(step({"Down", "Enter"}, "MAIL  harbour.mbox"));
  ASSERT_TRUE(step({"Enter"}, "Sailing on Sunday?"));
  ASSERT_NO_FATAL_FAILURE(backToServices());

  // The reply packet manager knows the system of the earlier reply packet.
  ASSERT_TRUE(step({"r"}, "Harbour Light BBS"));
  EXPECT_NE(tmux.screen().find("~ HARBOUR"), std::string::npos) << tmux.screen();
  ASSERT_TRUE(step({"Enter"}, "Letters written by you"));
  ASSERT_NO_FATAL_FAILURE(backToServices());

  // And the address book has its entries.
  ASSERT_TRUE(step({"a"}, "Addressbook"));
  EXPECT_NE(tmux.screen().find("Greta Lund"), std::string::npos) << tmux.screen();
  ASSERT_TRUE(step({"q"}, "Services available"));
  ASSERT_NO_FATAL_FAILURE(quit());
}

// The README's tour: each block between <!-- tour:NAME --> and
// <!-- /tour:NAME --> is the screen the reader shows at that step.
// ORV_UPDATE_README=1 writes the screens of now into the README instead.
TEST_F(FirstHourTest, ReadmeTourShowsTheScreensAsTheReaderDrawsThem) {
  start();
  std::vector<std::pair<std::string, std::string>> screens;
  ASSERT_TRUE(step({"p"}, "NORTHWND.MO1"));
  ASSERT_TRUE(tmux.waitFor("O: change sort Order")) << tmux.screen();
  screens.emplace_back("packets", tmux.screen());
  ASSERT_TRUE(step({"Enter"}, "Info on HARBOUR.QWK and Area"));
  ASSERT_TRUE(step({"Down", "Down"}, "Type: QWK Echo"));
  screens.emplace_back("areas", tmux.screen());
  ASSERT_TRUE(step({"Enter"}, "Letters in General Chat"));
  ASSERT_TRUE(tmux.waitFor("Q: Back to area list")) << tmux.screen();
  screens.emplace_back("letters", tmux.screen());
  ASSERT_TRUE(step({"F1"}, "F1/?: This help"));
  screens.emplace_back("keys", tmux.screen());
  tmux.sendKeys({"x"});
  ASSERT_TRUE(tmux.waitForGone("F1/?: This help")) << tmux.screen();
  ASSERT_TRUE(step({"End", "Enter"}, "Backup not found"));
  ASSERT_TRUE(tmux.waitFor("F1 or ? - Help")) << tmux.screen();
  screens.emplace_back("viewer", tmux.screen());
  ASSERT_NO_FATAL_FAILURE(backToServices());
  ASSERT_NO_FATAL_FAILURE(quit());

  const std::string path = ORV_SOURCE_DIR "/README.md";
  std::string readme = orvtest::readWhole(path);
  const char* update = std::getenv("ORV_UPDATE_README");
  bool changed = false;
  for (const auto& [name, screen] : screens) {
    const std::string begin = "<!-- tour:" + name + " -->\n```\n";
    const std::string end = "```\n<!-- /tour:" + name + " -->";
    size_t from = readme.find(begin), to = readme.find(end);
    ASSERT_NE(from, std::string::npos) << "README.md has no tour:" << name << " block";
    ASSERT_NE(to, std::string::npos) << name;
    from += begin.size();
    const std::string shown = readme.substr(from, to - from);
    if (update && *update == '1') {
      if (shown != screen) {
        readme.replace(from, to - from, screen);
        changed = true;
      }
      continue;
    }
    EXPECT_EQ(shown, screen) << "tour:" << name << ": run with ORV_UPDATE_README=1 to update";
  }
  if (changed) {
    ASSERT_TRUE(orvtest::writeWhole(path, readme));
  }
}

}  // namespace
