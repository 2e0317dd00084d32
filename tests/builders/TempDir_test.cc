// The temporary directory helper must clean up without reaching outside.

#include "tests/support/TempDir.h"
#include "tests/support/FileChecks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace orvtest;

// Fills a temporary directory with a file, a locked subdirectory and a link to a second directory,
// then lets it go out of scope and checks that it is gone while the linked one keeps its file.
TEST(TempDir, RemovesEverythingButNeverFollowsLinks) {
  TempDir outside;
  outside.write("keep.txt", "precious");
  std::string path;
  {
    TempDir dir;
    path = dir.path();
    dir.write("a.txt", "x");
    std::string locked = dir.makeDir("sub/locked");
    dir.write("sub/locked/b.txt", "y");
    // Without write permission here an ordinary user cannot remove b.txt, so the cleanup has to
    // cope with the mode.
    ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
    ASSERT_EQ(::symlink(outside.path().c_str(), dir.file("link").c_str()), 0);
    EXPECT_EQ(sortedNames(dir.path()), (std::vector<std::string>{"a.txt", "link", "sub"}));
    EXPECT_EQ(dir.read("sub/locked/b.txt"), "y");
  }
  EXPECT_FALSE(exists(path));
  EXPECT_EQ(outside.read("keep.txt"), "precious");
}
