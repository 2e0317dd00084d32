// Orvandel - tests/e2e/ScreenReaderCursor_test.cc
// BrailleFriendly in a real terminal: screen readers and braille displays
// follow the terminal's cursor, so on every screen it shows where the user
// is (the selected row, the first text line, the active field, the answer a
// question takes) and moves with the selection; without the option it stays
// hidden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SampleHome.h"
#include "tests/support/Tmux.h"

namespace {

// One step of a walk: keys, then the screen shows text and the cursor is at
// where ("x,y,1"), where the screen reads atCursor (leading blanks left
// out; empty: not checked).
struct CursorStep {
  std::vector<std::string> keys;
  std::string shown;
  std::string where;
  std::string atCursor;
};

class ScreenReaderCursorTest : public testing::Test {
 protected:
  void start(const std::string& rc) {
    std::string error;
    ASSERT_TRUE(orvtest::makeSampleHome(home, rc, &error)) << error;
    ASSERT_TRUE(tmux.startReader(home)) << tmux.errorOutput();
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }

  void walk(const std::vector<CursorStep>& steps) {
    for (const CursorStep& step : steps) {
      std::string keys;
      for (const std::string& key : step.keys) {
        tmux.sendKeys({key});
        keys += key + " ";
      }
      ASSERT_TRUE(tmux.waitFor(step.shown)) << keys << "\n" << tmux.screen();
      ASSERT_TRUE(tmux.waitForCursor(step.where))
          << keys << "-> " << tmux.cursor() << ", not " << step.where << "\n"
          << tmux.screen();
      std::string text = tmux.textAtCursor();
      text.erase(0, text.find_first_not_of(' '));
      EXPECT_EQ(text.compare(0, step.atCursor.size(), step.atCursor), 0)
          << keys << "at the cursor: " << text;
    }
  }

  TempHome home;
  Tmux tmux;
};

TEST_F(ScreenReaderCursorTest, TheCursorShowsTheSelectionOnEveryScreen) {
  start("BrailleFriendly: Yes\n");
  walk({
      // The lists of the service list: the cursor at the start of the
      // selected row, moving with it.
      {{}, "Services available", "26,11,1", "Offline Mail Packets"},
      {{"Down"}, "Services available", "26,12,1", "Mail Files/Databases"},
      {{"f"}, "Back to service list", "7,11,1", "Hudson Message Base"},
      {{"q"}, "Services available", "26,12,1", "Mail Files/Databases"},
      {{"r"}, "Back to service list", "9,11,1", ""},
      {{"q", "Up", "p"}, "NORTHWND.MO1", "9,11,1", "HARBOUR .QWK"},
      {{"Down"}, "NORTHWND.MO1", "9,12,1", "NORTHWND.MO1"},
      // The areas, starting on the first with unread letters, and the
      // letters of an area.
      {{"Up", "Enter"}, "Message Areas", "3,5,1", "PERS"},
      {{"Up"}, "Message Areas", "3,4,1", "REPLY"},
      {{"End"}, "Message Areas", "3,9,1", "5  Trading Post"},
      {{"Up", "Up"}, "Message Areas", "3,7,1", "1  General Chat"},
      {{"Enter"}, "Letters in General Chat", "3,4,1", "1203  ERIN EVANS"},
      {{"Down"}, "Letters in General Chat", "3,5,1", "1201  ALICE BERG"},
      // The viewer: the first text line, also while it scrolls; its key
      // summary on the first key.
      {{"Enter"}, "Subj: Winter storm", "0,5,1", ""},
      {{"Down"}, "Subj: Winter storm", "0,5,1", ""},
      {{"?"}, "#: rot13 decryption", "4,4,1", "#: rot13 decryption"},
      {{"Escape"}, "F1 or ? - Help", "0,5,1", ""},
      // The pop-up lists over the viewer, and the key help box over one.
      {{"a"}, "Quit addressbook", "3,4,1", ""},
      {{"F1"}, "F1/?: This help", "17,3,1", "E: Edit entry"},
      {{"x"}, "Quit addressbook", "3,4,1", ""},
      {{"Escape"}, "F1 or ? - Help", "0,5,1", ""},
      {{"t"}, "Quit taglines", "2,6,1", "Orvandel, the new multi-platform"},
      {{"Escape"}, "F1 or ? - Help", "0,5,1", ""},
      {{"d"}, "Select Area", "22,5,1", "General Chat"},
      {{"Escape"}, "F1 or ? - Help", "0,5,1", ""},
      // An input field: the cursor where the text goes.
      {{"/"}, "Search for:", "13,12,1", ""},
      {{"Escape"}, "F1 or ? - Help", "0,5,1", ""},
      // The ANSI viewer: its first line.
      {{"v"}, "ANSI View", "0,1,1", ""},
      {{"q"}, "F1 or ? - Help", "0,5,1", ""},
      // Back in the letter list, the cursor on its row as before.
      {{"q"}, "Letters in General Chat", "3,5,1", "1202  BOB CHEN"},
      // A question: on the answer Enter takes, moving with it.
      {{"q", "q"}, "Save lastread pointers?", "34,12,1", "Yes"},
      {{"Right"}, "Save lastread pointers?", "43,12,1", "No"},
      {{"Escape"}, "Message Areas", "3,7,1", "1  General Chat"},
      // The header box of a new letter: in the field being typed into.
      {{"e"}, "Message Status Flags", "9,10,1", ""},
      {{"Escape"}, "Message Areas", "3,7,1", "1  General Chat"},
  });
}

TEST_F(ScreenReaderCursorTest, WithoutTheOptionTheCursorStaysHidden) {
  start("");
  const struct {
    std::vector<std::string> keys;
    std::string shown;
  } steps[] = {
      {{}, "Services available"},
      {{"p", "Enter"}, "Message Areas"},
      {{"Enter", "Enter"}, "F1 or ? - Help"},
      {{"q", "q", "q"}, "Save lastread pointers?"},
  };
  for (const auto& step : steps) {
    for (const std::string& key : step.keys) tmux.sendKeys({key});
    ASSERT_TRUE(tmux.waitFor(step.shown)) << tmux.screen();
    const std::string where = tmux.cursor();
    EXPECT_EQ(where.substr(where.rfind(',') + 1), "0") << step.shown << ": " << where;
  }
}

}  // namespace
