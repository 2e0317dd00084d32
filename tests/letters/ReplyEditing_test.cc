// Orvandel - tests/letters/ReplyEditing_test.cc
// Replies already in the reply area: edited with a new header and text,
// moved to another area, or only their text edited.

#include "letters/LetterComposer.h"

#include "tests/letters/ComposeFixture.h"

using namespace orv;

namespace {

class ReplyEditing : public ComposeTest {
 protected:
  // A new letter in area with the subject typed.
  void write(int area, const std::string& subject) {
    openLetter(GENERAL, 0, false);
    viewer->setReplyTarget(area, 0);
    terminal.type(subject + "\r");
    host.perform(composer->composeLetter());
  }
  // The viewer on reply i, its E or D key: the reply's recipient handed on.
  void editFromViewer(int i, int target) {
    LetterSet& set = openLetter(REPLIES, i);
    viewer->setReplyTarget(target, 0);
    viewer->setRecipient(set.to(), set.netAddress());
    host.perform(composer->editReply());
  }
};

TEST_F(ReplyEditing, EditedReplyBecomesTheLast) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  write(GENERAL, "First");
  write(GENERAL, "Second");
  ASSERT_EQ(workFiles(), (std::vector<std::string>{"1.001", "1.002"}));
  editor("printf 'Added.\\n' >> \"$1\"");
  terminal.type("Changed\r");  // a new subject
  editFromViewer(0, GENERAL);

  ASSERT_EQ(replyCount(), 2);
  EXPECT_EQ(reply(0).subject, "Second");
  Stored edited = reply(1);
  EXPECT_EQ(edited.subject, "Changed");
  EXPECT_EQ(edited.area, GENERAL);
  EXPECT_EQ(edited.text, "My answer.\n\n--- " + core().version() + "\nAdded.\n");
  // The old text file is gone; the new one took the next free name.
  EXPECT_EQ(workFiles(), (std::vector<std::string>{"1.002", "1.003"}));
  EXPECT_GT(core().unsaved().replyChanges(), 0);
  EXPECT_EQ(core().letters()->current(), 1);
  EXPECT_GT(host.listSteps, 0);
  EXPECT_FALSE(viewer->recipient());
  // No question when the editor changes nothing here.
  editor(":");
  terminal.type("\r");
  editFromViewer(1, GENERAL);
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(reply(1).text, edited.text);
}

TEST_F(ReplyEditing, MovedReplyGoesToTheOtherArea) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  write(GENERAL, "Moving");
  editor(":");
  terminal.type("\r");
  editFromViewer(0, NET);
  ASSERT_EQ(replyCount(), 1);
  EXPECT_EQ(reply(0).area, NET);
  EXPECT_EQ(reply(0).subject, "Moving");
  EXPECT_EQ(workFiles(), std::vector<std::string>{"12.001"});
}

TEST_F(ReplyEditing, CancelledHeaderKeepsTheReply) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  write(GENERAL, "Kept");
  terminal.type("\x1b");
  editFromViewer(0, NET);
  ASSERT_EQ(replyCount(), 1);
  EXPECT_EQ(reply(0).area, GENERAL);
  EXPECT_EQ(workFiles(), std::vector<std::string>{"1.001"});
}

TEST_F(ReplyEditing, TextOnly) {
  config().set(SLOT_SKIP_TAGLINE_BOX, "Yes");
  write(GENERAL, "Text");
  const std::string before = reply(0).text;
  openLetter(REPLIES, 0);
  const int changes = core().unsaved().replyChanges();
  editor(":");
  EXPECT_FALSE(editReplyText());
  EXPECT_EQ(core().unsaved().replyChanges(), changes);
  editor("printf 'More.\\n' >> \"$1\"");
  EXPECT_TRUE(editReplyText());
  EXPECT_GT(core().unsaved().replyChanges(), changes);
  EXPECT_EQ(reply(0).text, before + "More.\n");
  EXPECT_EQ(host.infos.back(), "Saving letter...");
  EXPECT_EQ(host.infos[host.infos.size() - 2], "Preparing letter...");
  EXPECT_EQ(workFiles(), std::vector<std::string>{"1.001"});
}

}  // namespace
