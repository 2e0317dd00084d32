// Tests of the reader's own status file of a mail file or message base:
// what a file of another source or a damaged one gives, and the safe write.

#include "status/LetterStatusFile.h"

#include <gtest/gtest.h>

#include <string>

#include "core/FileUtil.h"
#include "platform/Files.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

// Saves status words keyed by 64-bit numbers, loads them back, and checks which files and lines
// are refused. The fixture gives every test a directory for status files and a small source file,
// whose canonical path the status file must carry on its second line. A LetterStatusFile is tied
// to that pair, and without either of them it is unusable: it saves nothing and loads nothing.
class LetterStatusFileTest : public testing::Test {
 protected:
  void SetUp() override {
    inf = dir.makeDir("inf");
    ASSERT_TRUE(orvtest::writeWhole(dir.file("inbox"), "x"));
    // The inbox must already exist here, because the result is dereferenced unchecked.
    source = *platform::canonicalPath(dir.file("inbox"));
  }
  TempDir dir;
  std::string inf;
  std::string source;
};

TEST_F(LetterStatusFileTest, WordsComeBackInKeyOrderAndNothingElseIsTaken) {
  LetterStatusFile file(inf, dir.file("inbox"));
  ASSERT_TRUE(file.usable());
  EXPECT_EQ(splitPath(file.path(), true).substr(0, 6), "inbox-");
  // The keys go in unsorted and must come back in rising order. A word of 0 is kept like any
  // other, and the largest key must survive.
  ASSERT_TRUE(file.save({{0x30, 0x0F01}, {0x10, 1}, {0xFFFFFFFFFFFFFFFFull, 0}}));
  EXPECT_EQ(orvtest::sortedNames(inf).size(), 1u) << "no temporary file is left";
  LetterStatusFile::Words words = file.load();
  LetterStatusFile::Words want = {{0x10, 1}, {0x30, 0x0F01}, {0xFFFFFFFFFFFFFFFFull, 0}};
  EXPECT_EQ(words, want);
  ASSERT_NE(LetterStatusFile::find(words, 0x30), nullptr);
  EXPECT_EQ(*LetterStatusFile::find(words, 0x30), 0x0F01u);
  EXPECT_EQ(LetterStatusFile::find(words, 0x20), nullptr);

  static const struct {
    const char* what;
    std::string text;
    // Of the six lines in the damaged file two count: key 10, and key 40 although no newline ends
    // it. A bad digit, a short key, a third field and a missing word each cost only their own
    // line.
    size_t words;
  } cases[] = {
      {"another source", "Orvandel letter status 1\n/somewhere/else\n0000000000000010 1\n", 0},
      {"no status file", "From a@b Mon Jan 15 12:00:00 2024\n", 0},
      {"damaged lines are skipped",
       "Orvandel letter status 1\n" + source +
           "\n0000000000000010 1\nzz00000000000010 1\n00000010 1\n0000000000000020 1 2\n"
           "0000000000000030\n0000000000000040 f01",
       2},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(orvtest::writeWhole(file.path(), c.text));
    EXPECT_EQ(file.load().size(), c.words) << c.what;
  }
  // The file of the last case still exists here, so saving no words has to remove it.
  ASSERT_TRUE(file.save({}));
  EXPECT_TRUE(orvtest::sortedNames(inf).empty()) << "nothing to keep, no file";
}

TEST_F(LetterStatusFileTest, WithoutAPlaceOrASourceNothingIsKept) {
  EXPECT_FALSE(LetterStatusFile("", dir.file("inbox")).usable());
  EXPECT_FALSE(LetterStatusFile(dir.file("no-such-dir"), dir.file("inbox")).usable());
  LetterStatusFile gone(inf, dir.file("no-such-mailbox"));
  EXPECT_FALSE(gone.usable());
  EXPECT_FALSE(gone.save({{1, 1}}));
  EXPECT_TRUE(gone.load().empty());
  // Two files of one name in two directories have two status files.
  dir.makeDir("other");
  // The second source must really exist, since a missing one would make its status file unusable.
  ASSERT_TRUE(orvtest::writeWhole(dir.file("other/inbox"), "x"));
  EXPECT_NE(LetterStatusFile(inf, dir.file("other/inbox")).path(),
            LetterStatusFile(inf, dir.file("inbox")).path());
}

}  // namespace
