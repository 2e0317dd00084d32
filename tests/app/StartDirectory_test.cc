// The start directory: recorded at start, restored however the program
// ends; and the out-of-memory handler it installs.

#include "app/StartDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>

#include "core/FatalError.h"
#include "platform/ExitCleanup.h"
#include "platform/Files.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

TEST(StartDirectoryDeathTest, StartDirectoryIsRestoredOnTheFatalPath) {
  TempDir dir;
  std::string elsewhere = dir.makeDir("elsewhere");
  std::string seen = dir.file("seen");
  std::string start = *platform::currentDirectory();
  EXPECT_EXIT(
      {
        // Armed before the start directory, so it runs after its restore.
        ExitCleanup probe;
        probe.arm([seen] { orvtest::writeWhole(seen, *platform::currentDirectory()); });
        StartDirectory startDirectory;
        platform::changeDirectory(elsewhere);
        fatalError("boom");
      },
      testing::ExitedWithCode(1), "boom");
  EXPECT_EQ(orvtest::readWhole(seen), start);
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(StartDirectoryDeathTest, FailedAllocationIsOutOfMemory) {
  EXPECT_EXIT(
      {
        StartDirectory::installMemoryHandler();
        void* p = ::operator new(static_cast<std::size_t>(-1) / 4);
        std::printf("%p", p);
      },
      testing::ExitedWithCode(1), "^\nError: Out of memory.\n\n$");
}
#endif

}  // namespace
