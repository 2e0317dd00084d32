// Orvandel - tests/e2e/Mouse_test.cc
// The Mouse option in a real terminal, with the mouse reports tmux hands a
// program that asked for them: the wheel scrolls, a click selects a row, a
// double click opens it, a click on a shown key is that key. Without the
// option the terminal keeps the mouse for its own text selection. The
// selection is read from the cursor (BrailleFriendly), which rests on it.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/SampleHome.h"
#include "tests/support/Tmux.h"

namespace {

class MouseTest : public testing::Test {
 protected:
  void start(const std::string& rc) {
    std::string error;
    ASSERT_TRUE(orvtest::makeSampleHome(home, rc, &error)) << error;
    ASSERT_TRUE(tmux.startReader(home)) << tmux.errorOutput();
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  // The cursor comes to where and the screen reads atCursor there.
  testing::AssertionResult selected(const std::string& where, const std::string& atCursor) {
    if (!tmux.waitForCursor(where))
      return testing::AssertionFailure() << "cursor " << tmux.cursor() << ", not " << where << "\n"
                                         << tmux.screen();
    std::string text = tmux.textAtCursor();
    text.erase(0, text.find_first_not_of(' '));
    if (text.compare(0, atCursor.size(), atCursor) != 0)
      return testing::AssertionFailure() << "at the cursor: " << text;
    return testing::AssertionSuccess();
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(MouseTest, WheelClicksAndDoubleClicksOnListsAndTheViewer) {
  start("Mouse: Yes\nBrailleFriendly: Yes\n");
  EXPECT_TRUE(tmux.mouseTaken());
  // A click selects the row; the wheel moves the selection.
  tmux.click(30, 12);
  EXPECT_TRUE(selected("26,12,1", "Mail Files/Databases"));
  tmux.wheel(false, 30, 12);
  EXPECT_TRUE(selected("26,13,1", "Reply Packet Manager"));
  tmux.wheel(true, 30, 12);
  EXPECT_TRUE(selected("26,12,1", "Mail Files/Databases"));
  // Below the last item there is nothing to select.
  tmux.click(30, 16);
  tmux.wheel(false, 30, 12);
  EXPECT_TRUE(selected("26,13,1", "Reply Packet Manager"));

  // A key of the strip is that key; a double click opens the row.
  tmux.click(31, 21);  // "P: Packets"
  ASSERT_TRUE(tmux.waitFor("NORTHWND.MO1")) << tmux.screen();
  tmux.doubleClick(20, 11);
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.click(20, 7);
  EXPECT_TRUE(selected("3,7,1", "1  General Chat"));
  tmux.doubleClick(20, 6);
  ASSERT_TRUE(tmux.waitFor("Letters in Main Board")) << tmux.screen();
  tmux.doubleClick(20, 4);
  ASSERT_TRUE(tmux.waitFor("Line:     1/23")) << tmux.screen();

  // The wheel scrolls the letter; a click on its text does nothing.
  tmux.wheel(false, 20, 10);
  ASSERT_TRUE(tmux.waitFor("Line:     2/23")) << tmux.screen();
  tmux.wheel(true, 20, 10);
  ASSERT_TRUE(tmux.waitFor("Line:     1/23")) << tmux.screen();
  const std::string viewer = tmux.screen();
  tmux.click(20, 10);
  tmux.doubleClick(20, 10);
  tmux.sendKeys({"Escape"});  // a key after the clicks: they were read
  ASSERT_TRUE(tmux.waitFor("Letters in Main Board")) << tmux.screen();
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Line:     1/23")) << tmux.screen();
  EXPECT_EQ(tmux.screen(), viewer);
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Letters in Main Board")) << tmux.screen();

  // A pop-up's own keys; the strip below it is not the pop-up's.
  tmux.click(3, 20);  // "A: Addressbook"
  ASSERT_TRUE(tmux.waitFor("Quit addressbook")) << tmux.screen();
  tmux.click(60, 22);  // "Q: Back to area list", the strip below the pop-up
  tmux.wheel(false, 20, 5);
  EXPECT_TRUE(selected("3,5,1", "Greta Lund"));
  tmux.click(60, 19);  // "Q: Quit addressbook"
  ASSERT_TRUE(tmux.waitForGone("Quit addressbook")) << tmux.screen();
  EXPECT_TRUE(selected("3,4,1", "*  1001  MARY KEEL"));
}

TEST_F(MouseTest, WhileTheKeyHelpBoxIsShownOnlyTheShownKeysCount) {
  start("Mouse: Yes\nBrailleFriendly: Yes\n");
  tmux.sendKeys({"F1"});
  ASSERT_TRUE(tmux.waitFor("F1/?: This help")) << tmux.screen();
  const std::string help = tmux.screen();
  tmux.wheel(false, 30, 12);
  tmux.click(30, 13);
  tmux.sendKeys({"F1"});  // a key after them: the box is still up
  EXPECT_TRUE(tmux.waitForGone("F1/?: This help")) << tmux.screen();
  EXPECT_TRUE(selected("26,11,1", "Offline Mail Packets"));
  tmux.sendKeys({"F1"});
  ASSERT_TRUE(tmux.waitFor("F1/?: This help")) << tmux.screen();
  EXPECT_EQ(tmux.screen(), help);
  // A key of the strip closes the box, as every key does, and is used up.
  tmux.click(31, 21);  // "P: Packets"
  ASSERT_TRUE(tmux.waitForGone("F1/?: This help")) << tmux.screen();
  EXPECT_TRUE(selected("26,11,1", "Offline Mail Packets"));
  EXPECT_EQ(tmux.screen().find("NORTHWND.MO1"), std::string::npos);
}

TEST_F(MouseTest, WithoutTheOptionTheTerminalKeepsTheMouse) {
  start("");
  EXPECT_FALSE(tmux.mouseTaken());
  tmux.sendKeys({"p", "Enter"});
  ASSERT_TRUE(tmux.waitFor("Message Areas")) << tmux.screen();
  tmux.sendKeys({"Enter", "Enter"});
  ASSERT_TRUE(tmux.waitFor("F1 or ? - Help")) << tmux.screen();
  EXPECT_FALSE(tmux.mouseTaken());
}

}  // namespace
