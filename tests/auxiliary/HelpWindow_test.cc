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

// Tests the key help at the foot of the screen and the key help in a box. A test asks HelpWindow
// for a screen's help, then reads the window back row by row as text, so what is compared is what
// was drawn. The expected keys depend on three sources: the screen id, the options in CoreHome
// and, once the Demo is open, the selected area and its status mask. Two further groups test the
// plain functions that format a key line and split lines into columns, without a terminal.
class HelpWindowTest : public testing::Test {
 protected:
  // A fatal failure in SetUp() makes gtest skip the test body, so no window is asked for on a
  // screen that did not start.
  void SetUp() override { ASSERT_TRUE(terminal.screen().started()); }
  // Row r of the strip (or box), as text.
  std::string row(int r) { return help.window()->textAt(r); }
  // The text must lie within one row to be found. The window is used without a null check, so call
  // this only while a strip or box is up.
  bool shows(const std::string& text) {
    for (int r = 0; r < help.window()->lines(); ++r)
      if (row(r).find(text) != std::string::npos) return true;
    return false;
  }

  // Members are built from top to bottom and destroyed in reverse. HelpWindow takes the core of
  // home, so home must stand before it, and both the core and the terminal outlive the window.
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
  // " A: Addressbook" is 15 characters and 14 blanks follow, which puts the F at column 29, the
  // middle column checked above.
  EXPECT_EQ(row(0).substr(0, 49), " A: Addressbook              F: Files/databases  ");
  EXPECT_EQ(row(2).substr(0, 77),
            " D: Demo                     R: Replies                      Q: Quit Orvandel");
  home.options().set(SLOT_OMIT_DEMO_SERVICE, "Yes");
  // The strip is already up. A second show() must rebuild it, because the option changed after the
  // first one was drawn.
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
  // The reply manager's strip is still up from the loop above, so the first of these screens has
  // to take it down and not merely draw nothing.
  for (ScreenId state :
       {ScreenId::Letter, ScreenId::LittleAreaList, ScreenId::Addressbook, ScreenId::Ansi}) {
    help.show(state);
    EXPECT_EQ(help.window(), nullptr) << static_cast<int>(state);
  }
}

TEST_F(HelpWindowTest, StripsFollowTheOpenService) {
  ASSERT_TRUE(home.core().openDemo().ok());
  // The areas belong to the open service: areas() has to be asked for after openDemo(), and the
  // reference is not used after close().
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
  // The expected answer is computed from the mask, so the check holds whichever statuses the area
  // has. With a mask of 0x0100, U would have to be missing and M shown, since 0x0F00 accepts one
  // set bit out of four.
  EXPECT_EQ(shows("U: Unread/read toggle"), (areas.statusMask() & 0x0001) != 0);
  EXPECT_EQ(shows("M: Mark/unmark letter"), (areas.statusMask() & 0x0F00) != 0);
  EXPECT_TRUE(shows("O: change sort Order"));
  help.show(ScreenId::LetterHelp);  // two columns: the movement keys make it too long for one
  EXPECT_EQ(help.window()->lines(), 17);
  EXPECT_TRUE(shows("W: save attachments"));
  EXPECT_TRUE(shows("/: Search (Enter: again)"));
  // A hex escape takes in as many hex digits as follow it. The blanks after \xB3 are what keep the
  // D from being read as part of it.
  EXPECT_EQ(row(5).substr(0, 30), "\xB3  D: reply to Different area ");
  EXPECT_TRUE(shows("PgUp/PgDn: Scroll one page"));
  EXPECT_FALSE(shows("> ")) << "a line cut for want of room";

  areas.select(0);  // the reply area has its own keys
  help.show(ScreenId::LetterList);
  EXPECT_TRUE(shows("K: Kill letter"));
  EXPECT_FALSE(shows("L: List all/unread"));
  help.show(ScreenId::LetterHelp);  // two columns too, with the search key
  EXPECT_EQ(help.window()->lines(), 14);
  EXPECT_TRUE(shows("^E: Edit letter (body only)"));

  // With this option the letter list has no strip, so the box left by the step before must go too.
  home.options().set(SLOT_FULLSIZE_LETTER_LIST, "Yes");
  help.show(ScreenId::LetterList);
  EXPECT_EQ(help.window(), nullptr);
  help.hide();
  home.core().close();
}

}  // namespace

namespace {

// The key help box of every list screen lists the screen's keys, the
// movement keys and the keys every screen has, each on a line; the keys a
// screen offers only at times follow the open service and the options.
TEST_F(HelpWindowTest, KeyBoxOfEveryListScreen) {
  // Fetches the box anew at each call, as showKeyBox() may have replaced it. Without a box the
  // answer is false, so a check that a key is missing says something only while a box is known to
  // be up.
  auto boxShows = [&](const std::string& text) {
    const Window* box = help.keyBox();
    for (int r = 0; box && r < box->lines(); ++r)
      if (box->textAt(r).find(text) != std::string::npos) return true;
    return false;
  };
  // The blank in front of each key is part of the search: " K:" is not found in "^K:", so a
  // control key cannot pass for the plain one.
  struct {
    ScreenId state;
    std::vector<const char*> keys;
  } cases[] = {
      {ScreenId::ServiceList, {" P: Packets", " D: Demo", " Enter: Open the service"}},
      {ScreenId::PacketList, {" K: Kill packet (also Delete)", " O: change sort Order"}},
      {ScreenId::FileList, {" A: Addressbook", " Q: Back to service list"}},
      {ScreenId::ReplyMgr, {" K: Kill file (also Delete)"}},
      {ScreenId::LittleAreaList, {" Enter: Choose the area", " Q: Choose no area"}},
      {ScreenId::Addressbook, {" E: Edit entry", " K: Kill entry (also Delete)"}},
      {ScreenId::Taglines, {" R: Random select tagline"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    ASSERT_TRUE(help.showKeyBox(c.state));
    for (const char* key : c.keys) EXPECT_TRUE(boxShows(key)) << key;
    for (const char* shared : {" Up/Down: Move one line", " Home/End: First/last line",
                               " F1/?: This help", " Alt-X: Leave Orvandel"})
      EXPECT_TRUE(boxShows(shared)) << shared;
    // Within the screen with its shadow, and no line cut.
    EXPECT_FALSE(boxShows("> "));
    const Window* box = help.keyBox();
    // One row below the box and two columns to its right stay free. On a screen of 25 rows, a box
    // at row 3 may have at most 21 lines, as 3 + 21 = 24.
    EXPECT_LE(box->top() + box->lines(), Screen::lines() - 1);
    EXPECT_LE(box->left() + box->cols(), Screen::cols() - 2);
  }
  EXPECT_FALSE(boxShows(" P: Pick from letter"));  // the address book without a letter
  ASSERT_TRUE(help.showKeyBox(ScreenId::Addressbook, true));
  EXPECT_TRUE(boxShows(" P: Pick from letter"));
  // A screen without key help returns false and also removes the address book's box that was still
  // up.
  EXPECT_FALSE(help.showKeyBox(ScreenId::Ansi));
  EXPECT_EQ(help.keyBox(), nullptr);

  home.options().set(SLOT_OMIT_DEMO_SERVICE, "Yes");
  help.showKeyBox(ScreenId::ServiceList);
  EXPECT_FALSE(boxShows(" D: Demo"));

  // The option set above only takes the Demo out of the list of services; it can still be opened.
  ASSERT_TRUE(home.core().openDemo().ok());
  AreaSet& areas = *home.core().areas();
  help.showKeyBox(ScreenId::AreaList);
  EXPECT_TRUE(boxShows(" Right: Next area with letters"));
  // The strip leaves "!" out in this same state, as StripsFollowTheOpenService checks; the box
  // lists it.
  EXPECT_TRUE(boxShows(" !: save replies now"));  // the Demo writes replies
  EXPECT_FALSE(boxShows(" S: Show letter list"));
  areas.select(1);
  help.showKeyBox(ScreenId::LetterList);
  EXPECT_TRUE(boxShows(" Left: Previous unread letter"));
  EXPECT_EQ(boxShows(" U: Unread/read toggle"), (areas.statusMask() & 0x0001) != 0);
  EXPECT_TRUE(boxShows(" O: change sort Order"));
  areas.select(0);
  help.showKeyBox(ScreenId::LetterList);
  EXPECT_TRUE(boxShows(" D: move to Different area"));
  EXPECT_FALSE(boxShows(" O: change sort Order"));  // the reply area keeps its order
  help.hideKeyBox();
  EXPECT_EQ(help.keyBox(), nullptr);
  home.core().close();
}

// Lines in columns: as few columns as fit the rows, a group kept whole in
// one column where it fits, no column beginning with a gap.
TEST(KeyHelpColumns, GroupsStayTogether) {
  using Columns = std::vector<std::vector<std::string>>;
  // In "split at the gap" five lines exceed four rows, so the columns break at the blank line,
  // which is dropped. In "even columns" seven lines could fill a first column of up to six rows,
  // but two columns of three are wanted. A group of five with two rows cannot stay whole and is
  // cut into 2, 2 and 1. With no rows there are no columns at all.
  struct {
    const char* what;
    std::vector<std::string> lines;
    int maxRows;
    Columns expected;
  } cases[] = {
      {"fits in one", {"a", "b", "", "c"}, 5, {{"a", "b", "", "c"}}},
      {"split at the gap", {"a", "b", "", "c", "d"}, 4, {{"a", "b"}, {"c", "d"}}},
      {"even columns", {"a", "", "b", "", "c", "", "d"}, 6, {{"a", "", "b"}, {"c", "", "d"}}},
      {"a group longer than a column",
       {"a", "b", "c", "d", "e"},
       2,
       {{"a", "b"}, {"c", "d"}, {"e"}}},
      {"gaps at the ends dropped", {"", "a", ""}, 3, {{"a"}}},
      {"no room", {"a"}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(keyHelpColumns(c.lines, c.maxRows), c.expected);
  }
}

// The blank before "#" lines its colon up with that of "^T". An entry of null pointers gives an
// empty string, which is what keyHelpColumns() takes as a gap between groups.
TEST(KeyHelpText, KeysAndControlKeys) {
  EXPECT_EQ(keyHelpText({"#", "rot13 decryption", KeyShown::Always}), " #: rot13 decryption");
  EXPECT_EQ(keyHelpText({"^T", "get Tagline", KeyShown::Always}), "^T: get Tagline");
  EXPECT_EQ(keyHelpText({nullptr, nullptr, KeyShown::Always}), "");
}

}  // namespace
