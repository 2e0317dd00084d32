// Orvandel - tests/letters/TaglineFile_test.cc

#include "letters/TaglineFile.h"

#include <gtest/gtest.h>

#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

TEST(TaglineFileTest, LinesBecomeTaglines) {
  TempDir dir;
  const std::string line76(76, 'x');
  const std::string line100 = std::string(76, 'a') + std::string(24, 'b');
  dir.write("taglines", "First one\r\n\nSecond one\n" + line76 + "\n" + line100 + "\nno line end");
  std::vector<std::string> taglines;
  ASSERT_TRUE(readTaglines(dir.file("taglines"), &taglines));
  std::vector<std::string> expected = {"First one",          "Second one",         line76,
                                       std::string(76, 'a'), std::string(24, 'b'), "no line end"};
  EXPECT_EQ(taglines, expected);
}

TEST(TaglineFileTest, MissingFileKeepsTheList) {
  TempDir dir;
  std::vector<std::string> taglines = {"kept"};
  EXPECT_FALSE(readTaglines(dir.file("none"), &taglines));
  EXPECT_EQ(taglines, std::vector<std::string>{"kept"});
}

TEST(TaglineFileTest, StoringANewTagline) {
  TempDir dir;
  const std::string path = dir.file("taglines");
  dir.write("taglines", "Old one\n");
  std::vector<std::string> taglines = {"Old one"};
  EXPECT_FALSE(storeTagline(path, taglines, "Old one"));    // already there
  EXPECT_FALSE(storeTagline(path, taglines, "Old one  "));  // the same once trimmed
  EXPECT_FALSE(storeTagline(path, taglines, ""));
  EXPECT_TRUE(storeTagline(path, taglines, "New one   "));
  EXPECT_EQ(dir.read("taglines"), "Old one\nNew one\n");
  EXPECT_FALSE(storeTagline(dir.file("no/such/dir"), taglines, "Another"));

  // A last line without its line end stays a tagline of its own.
  dir.write("taglines", "Old one");
  EXPECT_TRUE(storeTagline(path, taglines, "Next one"));
  EXPECT_EQ(dir.read("taglines"), "Old one\nNext one\n");

  EXPECT_EQ(trimTagline("   "), " ");
  EXPECT_EQ(trimTagline("a b  "), "a b");
}

}  // namespace
