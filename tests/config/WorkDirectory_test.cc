// The private work directory of a run: made at start-up inside `work` or the
// temporary directory, owner-only, with three subdirectories; gone at the end
// of the run, however it ends.

#include "config/WorkDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "config/Config.h"
#include "core/FatalError.h"
#include "platform/Files.h"
#include "tests/support/FileChecks.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

using V = std::vector<std::string>;

// Keeps only the nine permission bits. A path that stat can't reach gives 0, which differs from
// the 0700 expected below, so a missing directory fails the check.
unsigned modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Each test gets its own empty tmp, so a listing of it shows exactly what the code under test made
// or left behind.
class WorkDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    // Read before anything else, because TearDown has to return to it.
    start = *platform::currentDirectory();
    tmp = root.makeDir("tmp");
    home = root.makeDir("home");
    env.set("ORVND", home).set("TMPDIR", tmp).set("TEMP", std::nullopt).set("TMP", std::nullopt);
    orvtest::writeWhole(home + "/orvnd.rc", "");
  }
  // Runs before the fixture's members are destroyed, so the process has gone back to start by the
  // time root ends.
  void TearDown() override { platform::changeDirectory(start); }

  // Members are destroyed in reverse order: env ends before root, the directory its variables
  // point into.
  TempDir root;
  orvtest::ScopedEnv env;
  std::string start, tmp, home;
};

TEST_F(WorkDirectoryTest, LivesAsLongAsTheConfiguration) {
  // What start-up prints is captured and dropped; only the output of the removal further down is
  // compared.
  testing::internal::CaptureStdout();
  std::unique_ptr<Config> config = Config::startUp(start, nullptr);
  testing::internal::GetCapturedStdout();
  std::string work = config->get(SLOT_WORK);
  // An ASSERT, because the following lines index the first name and would read past an empty list.
  ASSERT_EQ(orvtest::sortedNames(tmp).size(), 1u);
  EXPECT_EQ(work, tmp + "/" + orvtest::sortedNames(tmp)[0]);
  EXPECT_EQ(orvtest::sortedNames(tmp)[0].substr(0, 2), "ov");
  EXPECT_EQ(orvtest::sortedNames(tmp)[0].size(), 8u);
  EXPECT_EQ(modeOf(work), 0700u);
  EXPECT_STREQ(config->downwork().c_str(), (work + "/downwork").c_str());
  EXPECT_STREQ(config->upwork().c_str(), (work + "/upwork").c_str());
  EXPECT_STREQ(config->infwork().c_str(), (work + "/infwork").c_str());
  EXPECT_EQ(orvtest::sortedNames(work), (V{"downwork", "infwork", "upwork"}));
  EXPECT_EQ(modeOf(work + "/upwork"), 0700u);

  // Files lie in two subdirectories and in the work directory itself. A directory can only be
  // removed once it is empty, so the removal has to clean both levels.
  orvtest::writeWhole(work + "/downwork/MESSAGES.DAT", "x");
  orvtest::writeWhole(work + "/upwork/PKT.MSG", "x");
  orvtest::writeWhole(work + "/1.001", "a letter file of the run");
  testing::internal::CaptureStdout();
  // Destroying the configuration ends the work directory too. It must do so silently and leave tmp
  // empty.
  config.reset();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(orvtest::sortedNames(tmp), V{});
}

TEST_F(WorkDirectoryTest, InsideTheWorkOptionsDirectory) {
  std::string parent = root.makeDir("work");
  WorkDirectory dir(parent);
  // The 3 extra characters are the separator and the two letters "ov".
  EXPECT_EQ(dir.path().substr(0, parent.size() + 3), parent + "/ov");
  EXPECT_EQ(orvtest::sortedNames(tmp), V{});
}

TEST_F(WorkDirectoryTest, DotFilesAreLeftAndKeepTheirDirectory) {
  std::string path;
  {
    WorkDirectory dir("");
    path = dir.path();
    orvtest::writeWhole(dir.upwork() + "/.keep", "x");
    orvtest::writeWhole(dir.upwork() + "/reply.txt", "x");
    orvtest::writeWhole(dir.downwork() + "/control.dat", "x");
  }
  // One dot file holds back its whole chain: .keep keeps upwork, and upwork keeps the work
  // directory. The ordinary files and the two other subdirectories still go.
  EXPECT_EQ(orvtest::sortedNames(path), V{"upwork"});
  EXPECT_EQ(orvtest::sortedNames(path + "/upwork"), V{".keep"});
}

TEST_F(WorkDirectoryTest, RemovedOnTheFatalPath) {
  // EXPECT_EXIT runs its block in a child process, so variables set there are lost to the test.
  // The path comes back through this file instead.
  std::string seen = root.file("seen");
  EXPECT_EXIT(
      {
        std::unique_ptr<Config> config = Config::startUp(start, nullptr);
        orvtest::writeWhole(seen, config->get(SLOT_WORK));
        orvtest::writeWhole(config->downwork() + "/x.dat", "x");
        fatalError("Packet file missing.");
      },
      testing::ExitedWithCode(1), "Packet file missing.");
  // Guards the next check, which would pass for nothing if the child had never written a path.
  EXPECT_FALSE(orvtest::readWhole(seen).empty());
  EXPECT_FALSE(orvtest::exists(orvtest::readWhole(seen)));
  EXPECT_EQ(orvtest::sortedNames(tmp), V{});
}

// The id of a process that has ended.
long deadProcessId() {
  pid_t pid = ::fork();
  // _exit skips the exit handlers and doesn't flush the output buffers copied from the parent, so
  // nothing is printed twice.
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return static_cast<long>(pid);
}

// Only ovKILLED has a dead owner, the "ov" name and a real directory. The others each miss
// something: ovLIVING has a running owner, ovOTHERS no record, precious the wrong name, and
// ovLINKED is a link to target.
TEST_F(WorkDirectoryTest, DirectoriesOfKilledRunsAreRemovedAndOnlyThose) {
  const std::string records = root.file("records");
  const long dead = deadProcessId();
  const std::string left = root.makeDir("tmp/ovKILLED");
  orvtest::writeWhole(left + "/MESSAGES.DAT", "x");
  const std::string running = root.makeDir("tmp/ovLIVING");
  const std::string unrecorded = root.makeDir("tmp/ovOTHERS");
  const std::string precious = root.makeDir("tmp/precious");
  const std::string target = root.makeDir("target");
  ASSERT_EQ(::symlink(target.c_str(), (tmp + "/ovLINKED").c_str()), 0);
  // The test's own process id stands for a run that is still alive.
  const std::string living = std::to_string(::getpid()) + " " + running + "\n";
  orvtest::writeWhole(records, std::to_string(dead) + " " + left + "\n" + living +
                                   std::to_string(dead) + " " + precious + "\n" +
                                   std::to_string(dead) + " " + tmp + "/ovLINKED\n" +
                                   "garbage line\n");
  std::string made;
  {
    WorkDirectory work(tmp, records);
    ASSERT_TRUE(work.ok());
    made = work.path();
    EXPECT_FALSE(orvtest::exists(left));
    for (const std::string& stays : {running, unrecorded, precious, target})
      EXPECT_TRUE(orvtest::exists(stays)) << stays;
    // The records are rewritten as well: the lines of dead runs and the garbage go, even where the
    // directory stayed. The living line is kept and the new run adds its own after it.
    EXPECT_EQ(orvtest::readWhole(records), living + std::to_string(::getpid()) + " " + made + "\n");
  }
  EXPECT_FALSE(orvtest::exists(made));
  EXPECT_EQ(orvtest::readWhole(records), living) << "its own record goes with it";
}

}  // namespace
