// Orvandel - tests/letters/TaglineFile_test.cc

#include "letters/TaglineFile.h"

#include <gtest/gtest.h>

#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

// Checks how the tagline file is read into a list and how a new tagline is added to it. Reading
// splits the file into lines, cuts long ones into pieces and converts each to the set the caller
// asks for. Storing trims the text, compares it with the list passed in and appends to the file
// only when it is new. Each test works on a file in its own temporary directory.
TEST(TaglineFileTest, LinesBecomeTaglines) {
  TempDir dir;
  const std::string line76(76, 'x');
  const std::string line100 = std::string(76, 'a') + std::string(24, 'b');
  // The text covers the edge cases in one go: a CR LF end, an empty line that is dropped, a line
  // of exactly 76 that stays whole, one of 100 that becomes 76 and 24, and a last line without its
  // end.
  dir.write("taglines", "First one\r\n\nSecond one\n" + line76 + "\n" + line100 + "\nno line end");
  std::vector<std::string> taglines;
  ASSERT_TRUE(readTaglines(dir.file("taglines"), &taglines));
  std::vector<std::string> expected = {"First one",          "Second one",         line76,
                                       std::string(76, 'a'), std::string(24, 'b'), "no line end"};
  EXPECT_EQ(taglines, expected);
}

// A file of older code page 437 lines and newer UTF-8 ones: each line read
// in its own set, held as UTF-8 for a terminal that shows Unicode, else as
// code page 437.
TEST(TaglineFileTest, EitherSetIsRead) {
  TempDir dir;
  const std::string check = "\xE2\x9C\x93";  // ✓
  std::string longLine;
  for (int i = 0; i < 80; ++i) longLine += "\xC3\xBC";  // ü, 80 characters
  dir.write("taglines",
            "Caf\x82 au lait\nGr\xC3\xBC\xC3\x9F"
            "e " +
                check + "\n" + longLine + "\n");
  // The cut counts characters, not bytes: 80 two-byte characters are 160 bytes and split into 76
  // and 4, so no character is torn apart.
  std::string first76, last4;
  for (int i = 0; i < 76; ++i) first76 += "\xC3\xBC";
  for (int i = 0; i < 4; ++i) last4 += "\xC3\xBC";
  std::vector<std::string> taglines;
  ASSERT_TRUE(readTaglines(dir.file("taglines"), &taglines, true));
  EXPECT_EQ(taglines, (std::vector<std::string>{"Caf\xC3\xA9 au lait",
                                                "Gr\xC3\xBC\xC3\x9F"
                                                "e " +
                                                    check,
                                                first76, last4}));
  ASSERT_TRUE(readTaglines(dir.file("taglines"), &taglines, false));
  // The same vector already held four taglines from the first read; still having four shows that
  // reading replaces the list instead of adding to it.
  ASSERT_EQ(taglines.size(), 4u);
  EXPECT_EQ(taglines[0], "Caf\x82 au lait");
  // The check mark has no place in code page 437 and becomes a single question mark.
  EXPECT_EQ(taglines[1],
            "Gr\x81\xE1"
            "e ?");
  EXPECT_EQ(taglines[2], std::string(76, '\x81'));
}

TEST(TaglineFileTest, MissingFileKeepsTheList) {
  TempDir dir;
  std::vector<std::string> taglines = {"kept"};
  // A failed read must leave the caller's list alone, so the old entry survives.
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
  // The missing line end has to be written first, or the two taglines would run together as one.
  EXPECT_TRUE(storeTagline(path, taglines, "Next one"));
  EXPECT_EQ(dir.read("taglines"), "Old one\nNext one\n");

  // Text of blanks alone shrinks to one blank, not to an empty string.
  EXPECT_EQ(trimTagline("   "), " ");
  EXPECT_EQ(trimTagline("a b  "), "a b");
}

}  // namespace
