// The list of skipped tests that `make test` ends with
// (scripts/skipped-tests.sh): each skipped test once, with the reason it
// gave, from ctest's log; nothing when none was skipped.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

orvtest::ChildResult skipped(const std::string& log) {
  return orvtest::runChild(
      {"/bin/sh", std::string(ORV_SOURCE_DIR) + "/scripts/skipped-tests.sh", log},
      orvtest::ChildOptions());
}

TEST(SkippedTests, EachSkippedTestWithItsReason) {
  TempDir dir;
  // What ctest logs of three googletest runs: one skipped with a reason,
  // one passed, one skipped without a message.
  dir.write("LastTest.log",
            "1/3 Testing: Rescue.Hangup\n"
            "[ RUN      ] Rescue.Hangup\n"
            "/src/tests/e2e/Rescue_test.cc:35: Skipped\n"
            "zip and unzip are not installed\n"
            "\n"
            "[  SKIPPED ] Rescue.Hangup (0 ms)\n"
            "[  SKIPPED ] 1 test, listed below:\n"
            "[  SKIPPED ] Rescue.Hangup\n"
            "2/3 Testing: Lists.Areas\n"
            "[ RUN      ] Lists.Areas\n"
            "[       OK ] Lists.Areas (12 ms)\n"
            "3/3 Testing: Real.Packets\n"
            "[ RUN      ] Real.Packets\n"
            "/src/tests/drivers/Real_test.cc:9: Skipped\n"
            "\n"
            "[  SKIPPED ] Real.Packets (1 ms)\n");
  orvtest::ChildResult r = skipped(dir.file("LastTest.log"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n2 tests were skipped:\n"
            "  Rescue.Hangup: zip and unzip are not installed\n"
            "  Real.Packets: (no reason given)\n");

  dir.write("passed.log", "[ RUN      ] Lists.Areas\n[       OK ] Lists.Areas (12 ms)\n");
  r = skipped(dir.file("passed.log"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(skipped(dir.file("none.log")).out, "") << "no log: nothing";
}

}  // namespace
