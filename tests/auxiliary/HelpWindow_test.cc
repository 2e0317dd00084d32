// Orvandel - tests/auxiliary/HelpWindow_test.cc

#include "auxiliary/HelpWindow.h"

#include <gtest/gtest.h>

#include "config/Config.h"
#include "mail/AreaSet.h"
#include "mail/MailCore.h"
#include "screen/ScreenId.h"
#include "tests/support/CoreHome.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

namespace {

class HelpWindowTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(terminal.screen().started()); }
  // Row r of the strip (or box), as text.
  std::string row(int r) { return help.window()->textAt(r); }
  bool shows(const std::string& text) {
    for (int r = 0; r < help.window()->lines(); ++r)
      if (row(r).find(text) != std::string::npos) return true;
    return false;
  }

  TestTerminal terminal;
  CoreHome home;
  HelpWindow help{home.core()};
};

TEST_F(HelpWindowTest, ServiceListStrip) {
  help.show(ScreenId::ServiceList);
  ASSERT_NE(help.window(), nullptr);
  EXPECT_EQ(help.window()->cols(), 78);
  EXPECT_EQ(help.window()->top(), 20);
  EXPECT_EQ(help.middleColumn(), 29);
  EXPECT_EQ(help.rightColumn(), 61);
  EXPECT_EQ(row(0).substr(0, 49), " A: Addressbook              F: Files/databases  ");
  EXPECT_EQ(row(2).substr(0, 77),
            " D: Demo                     R: Replies                      Q: Quit Orvandel");
  home.options().set(SLOT_OMIT_DEMO_SERVICE, "Yes");
  help.show(ScreenId::ServiceList);
  EXPECT_FALSE(shows("D: Demo"));
  help.hide();
  EXPECT_EQ(help.window(), nullptr);
}

TEST_F(HelpWindowTest, ListStripsWithoutAService) {
  struct {
    ScreenId state;
    const char* text;
  } cases[] = {{ScreenId::PacketList, "K: Kill packet"},
               {ScreenId::FileList, "Q: Back to service list"},
               {ScreenId::ReplyMgr, "K: Kill file"}};
  for (const auto& c : cases) {
    help.show(c.state);
    ASSERT_NE(help.window(), nullptr) << static_cast<int>(c.state);
    EXPECT_TRUE(shows(c.text)) << c.text;
  }
  for (ScreenId state : {ScreenId::Letter, ScreenId::LittleAreaList, ScreenId::Addressbook, ScreenId::Ansi}) {
    help.show(state);
    EXPECT_EQ(help.window(), nullptr) << static_cast<int>(state);
  }
}

TEST_F(HelpWindowTest, StripsFollowTheOpenService) {
  ASSERT_TRUE(home.core().openDemo().ok());
  AreaSet& areas = *home.core().areas();

  help.show(ScreenId::AreaList);  // no replies written: no "!" pair
  EXPECT_TRUE(shows("I: toggle area Info"));
  EXPECT_FALSE(shows("!: save replies now"));
  EXPECT_FALSE(shows("S: Show letter list"));
  home.options().set(SLOT_SKIP_LETTER_LIST, "Yes");
  help.show(ScreenId::AreaList);
  EXPECT_EQ(row(1).substr(help.middleColumn(), 20), "S: Show letter list ");

  areas.select(1);  // the Demo's letters
  help.show(ScreenId::LetterList);
  EXPECT_TRUE(shows("L: List all/unread"));
  EXPECT_EQ(shows("U: Unread/read toggle"), (areas.statusMask() & 0x0001) != 0);
  EXPECT_EQ(shows("M: Mark/unmark letter"), (areas.statusMask() & 0x0F00) != 0);
  EXPECT_TRUE(shows("O: change sort Order"));
  EXPECT_TRUE(shows("/: Search, N: again"));
  help.show(ScreenId::LetterHelp);
  EXPECT_EQ(help.window()->lines(), 23);
  EXPECT_TRUE(shows(" /: Search (Enter: the same again)"));
  EXPECT_EQ(row(5).substr(0, 30), "\xB3  D: reply to Different area ");

  areas.select(0);  // the reply area has its own keys
  help.show(ScreenId::LetterList);
  EXPECT_TRUE(shows("K: Kill letter"));
  EXPECT_FALSE(shows("L: List all/unread"));
  help.show(ScreenId::LetterHelp);
  EXPECT_EQ(help.window()->lines(), 17);
  EXPECT_TRUE(shows("^E: Edit letter (body only)"));

  home.options().set(SLOT_FULLSIZE_LETTER_LIST, "Yes");
  help.show(ScreenId::LetterList);
  EXPECT_EQ(help.window(), nullptr);
  help.hide();
  home.core().close();
}

}  // namespace
