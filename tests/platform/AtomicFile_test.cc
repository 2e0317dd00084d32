// Rewriting files the safe way: the old file stays whole until the new one
// is complete.

#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/FileChecks.h"
#include "tests/support/SmallFilesystem.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

TEST(AtomicFile, ReplacesKeepingTheModeAndLeavesNothingBeside) {
  TempDir dir;
  std::string path = dir.write("stats", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(platform::replaceFile(path, "new content"));
  EXPECT_EQ(dir.read("stats"), "new content");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(orvtest::sortedNames(dir.path()), std::vector<std::string>{"stats"});
  // A new file is made as well.
  ASSERT_TRUE(platform::replaceFile(dir.file("fresh"), "x"));
  EXPECT_EQ(dir.read("fresh"), "x");
}

TEST(AtomicFile, AbandonedOrFailedWritesLeaveTheOldFile) {
  TempDir dir;
  std::string path = dir.write("book", "old");
  {
    platform::AtomicFile file(path);
    file.write("half");
  }  // never committed: a kill or an error on the way
  EXPECT_EQ(dir.read("book"), "old");
  EXPECT_EQ(orvtest::sortedNames(dir.path()), std::vector<std::string>{"book"});

  // A link is neither followed nor replaced.
  ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file("link").c_str()), 0);
  std::string reason;
  EXPECT_FALSE(platform::replaceFile(dir.file("link"), "x", &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(orvtest::exists(dir.file("elsewhere")));

  // A directory that cannot be written: the reason is the system's.
  std::string locked = dir.makeDir("locked");
  dir.write("locked/f", "old");
  ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
  if (::access(locked.c_str(), W_OK) != 0) {
    EXPECT_FALSE(platform::replaceFile(dir.file("locked/f"), "new", &reason));
    EXPECT_EQ(reason, "Permission denied");
    EXPECT_EQ(dir.read("locked/f"), "old");
  }
  ::chmod(locked.c_str(), 0700);
}

TEST(AtomicFile, AFullDiskLeavesTheOldFileWhole) {
  TempDir dir;
  std::string mount = dir.makeDir("small");
  SmallFilesystem fs(mount, 64);
  if (!fs.mounted()) GTEST_SKIP() << "no small file system of our own can be mounted here";
  std::string old(3000, 'o');
  ASSERT_TRUE(platform::replaceFile(mount + "/stats", old));
  fs.fill();
  std::string reason;
  EXPECT_FALSE(platform::replaceFile(mount + "/stats", std::string(20000, 'n'), &reason));
  EXPECT_EQ(reason, "No space left on device");
  EXPECT_EQ(orvtest::readWhole(mount + "/stats"), old);
  EXPECT_EQ(orvtest::sortedNames(mount), (std::vector<std::string>{"filler", "stats"}));
}

}  // namespace
