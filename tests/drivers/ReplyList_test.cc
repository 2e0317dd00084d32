// The reply list the reply drivers share: replies counted from 1, their text
// files owned by the list, and free names for texts read from a packet.

#include "drivers/ReplyList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

struct Reply {
  std::string subject;
  std::string textFile;
  long textLength = 0;
};

TEST(ReplyList, RepliesFromOneWithTheirFiles) {
  TempDir dir;
  std::vector<std::string> files;
  {
    ReplyList<Reply> list;
    for (const char* subject : {"one", "two", "three"}) {
      files.push_back(dir.write(subject, subject));
      list.add({subject, files.back(), 3});
    }
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(2).subject, "two");
    // An edited text gets its new length.
    EXPECT_EQ(list.textFile(2, 42), files[1]);
    EXPECT_EQ(list.at(2).textLength, 42);
    EXPECT_EQ(list.textFile(2, -1), files[1]);
    EXPECT_EQ(list.at(2).textLength, 42);
    EXPECT_EQ(list.textFile(0, 5), "");
    EXPECT_EQ(list.textFile(4, 5), "");

    // A killed reply takes its file along; the others move up.
    EXPECT_TRUE(list.kill(2));
    EXPECT_FALSE(orvtest::exists(files[1]));
    EXPECT_EQ(list.at(2).subject, "three");
    EXPECT_FALSE(list.kill(3));
    EXPECT_FALSE(list.kill(0));
    std::optional<Reply> taken = list.take(1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->subject, "one");
    EXPECT_FALSE(orvtest::exists(files[0]));
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(orvtest::exists(files[2]));
  }
  // The files of the replies left go with the list.
  EXPECT_FALSE(orvtest::exists(files[2]));
}

TEST(ReplyList, TextsFromAPacketGetTheFirstFreeName) {
  TempDir dir;
  dir.write("00000001", "taken");
  EXPECT_EQ(ReplyTexts::newTextFile(dir.path(), "%08d"), dir.file("00000002"));
  EXPECT_EQ(ReplyTexts::newTextFile(dir.path(), "%08d"), dir.file("00000003"));
  EXPECT_EQ(ReplyTexts::newTextFile(dir.path(), "1.%03d"), dir.file("1.001"));
  EXPECT_EQ(dir.read("00000001"), "taken");
  EXPECT_EQ(dir.read("00000002"), "");
  EXPECT_EQ(ReplyTexts::newTextFile(dir.file("missing"), "%08d"), "");
}

}  // namespace
