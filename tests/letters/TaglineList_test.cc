// Orvandel - tests/letters/TaglineList_test.cc

#include "letters/TaglineList.h"

#include <gtest/gtest.h>

#include <set>

#include "config/Options.h"
#include "screen/Keys.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTerminal.h"

using namespace orv;

namespace {

class TaglineListTest : public testing::Test {
 protected:
  TestTerminal terminal;
  TempDir dir;
  Options config;

  void SetUp() override {
    ASSERT_TRUE(terminal.screen().started());
    config.set(SLOT_TAGLINES, dir.write("taglines", "One\nTwo\nThree\n"));
  }
};

TEST_F(TaglineListTest, WhichKeysChoose) {
  TaglineList list(config);
  ASSERT_EQ(list.taglines().size(), 3u);
  EXPECT_FALSE(list.chosenTagline());

  // Enter on the third tagline chooses it.
  list.open();
  list.processKey(KEY_DOWN);
  list.processKey(KEY_DOWN);
  list.take();
  EXPECT_EQ(list.chosenTagline(), "Three");
  list.close();

  // Opening again forgets the choice; Down does not reach the list's keys.
  list.open();
  EXPECT_FALSE(list.chosenTagline());
  list.processKey(KEY_DOWN);
  EXPECT_FALSE(list.chosenTagline());
  list.close();

  // Right chooses the tagline the cursor was on before it moved (the
  // cursor stays where it was left).
  list.open();
  EXPECT_EQ(list.cursor(), 2);
  list.processKey(KEY_HOME);
  list.processKey(KEY_RIGHT);
  EXPECT_EQ(list.chosenTagline(), "One");
  EXPECT_EQ(list.cursor(), 1);
  list.close();
  // The choice stays after the window is left (for SkipTaglineBox).
  EXPECT_EQ(list.chosenTagline(), "One");
}

TEST_F(TaglineListTest, RandomChoiceReachesEveryTagline) {
  TaglineList list(config);
  list.open();
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    list.chooseRandom();
    seen.insert(list.cursor());
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  list.close();

  config.set(SLOT_TAGLINES, dir.write("empty", ""));
  TaglineList empty(config);
  empty.open();
  empty.processKey('R');
  EXPECT_EQ(empty.cursor(), 0);
  EXPECT_FALSE(empty.chosenTagline());
}

TEST_F(TaglineListTest, AddingFromTheViewer) {
  TaglineList list(config);
  // Not open: a box of its own, pre-filled with the letter's tagline.
  terminal.type("\r");
  list.addTagline("Seen in a letter");
  terminal.type("\r");
  list.addTagline("Seen in a letter");  // already there: not twice
  terminal.type("\x1b");
  list.addTagline("Cancelled");
  EXPECT_EQ(dir.read("taglines"), "One\nTwo\nThree\nSeen in a letter\n");
  EXPECT_EQ(list.taglines().size(), 4u);
}

TEST_F(TaglineListTest, TypingANewTaglineInTheList) {
  TaglineList list(config);
  list.open();
  terminal.type("Typed one   \r");
  list.processKey('E');
  EXPECT_EQ(dir.read("taglines"), "One\nTwo\nThree\nTyped one\n");
  ASSERT_EQ(list.taglines().size(), 4u);
  EXPECT_EQ(list.cursor(), 3);  // on the new tagline
  // L reads the file again.
  dir.write("taglines", "Only\n");
  list.processKey('L');
  EXPECT_EQ(list.taglines(), std::vector<std::string>{"Only"});
  list.close();
}

}  // namespace
