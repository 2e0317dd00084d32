// Tests of the file-system layer: case-insensitive look-up, safe opening and
// the read-write check.

#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

using namespace orv;

// With one file present, any case finds it and the answer is the name as stored on disk. Once both
// spellings exist, the exact one must win. A shorter name is no match, and a missing directory
// answers like a missing name. The file system has to tell case apart for both files to exist.
TEST(PlatformFiles, FindNameNoCasePrefersTheExactSpelling) {
  TempDir dir;
  dir.write("BBSID.REP", "r");
  EXPECT_EQ(platform::findNameNoCase(dir.path(), "bbsid.rep"), "BBSID.REP");
  EXPECT_EQ(platform::findNameNoCase(dir.path(), "BBSID.REP"), "BBSID.REP");
  dir.write("bbsid.rep", "r");
  EXPECT_EQ(platform::findNameNoCase(dir.path(), "bbsid.rep"), "bbsid.rep");
  EXPECT_EQ(platform::findNameNoCase(dir.path(), "bbsid.re"), std::nullopt);
  EXPECT_EQ(platform::findNameNoCase(dir.file("missing"), "x"), std::nullopt);
}

TEST(PlatformFiles, OpenFileWritesNeverThroughALink) {
  TempDir dir;
  dir.write("real", "data");
  ASSERT_EQ(::symlink(dir.file("real").c_str(), dir.file("link").c_str()), 0);
  // Reading follows the link.
  platform::FilePtr in = platform::openFile(dir.file("link"), "rb");
  ASSERT_TRUE(in);
  char buf[8] = {};
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, in.get()), 4u);
  // "r+b" is in the list because it can write too, although it neither creates nor truncates.
  for (const char* mode : {"wb", "ab", "r+b", "w+"})
    EXPECT_FALSE(platform::openFile(dir.file("link"), mode)) << mode;
  // A "wb" that followed the link would have emptied the target already at opening.
  EXPECT_EQ(dir.read("real"), "data");

  platform::FilePtr out = platform::openFile(dir.file("new"), "wb");
  ASSERT_TRUE(out);
  std::fputs("x", out.get());
  // Closing flushes the buffered "x"; before that the file could still read as empty.
  out.reset();
  EXPECT_EQ(dir.read("new"), "x");
  // The file exists from the step above, so the x flag must make this fail.
  EXPECT_FALSE(platform::openFile(dir.file("new"), "wxb"));  // exclusive creation
  EXPECT_FALSE(platform::openFile(dir.file("new"), "q"));
}

TEST(PlatformFiles, ReadOnlyFilesAreNotReadWrite) {
  TempDir dir;
  std::string p = dir.write("ro", "x");
  EXPECT_TRUE(platform::canReadWrite(p));
  ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
  EXPECT_FALSE(platform::canReadWrite(p));
  EXPECT_FALSE(platform::canReadWrite(dir.file("missing")));
}
