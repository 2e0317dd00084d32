// The fatal-error path: the terminal is given back first, then the message in
// its fixed form, then the clean-up steps, then status 1.

#include "core/FatalError.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ExitCleanup.h"

using namespace orv;

namespace {

TEST(FatalErrorDeathTest, MessageFormAndStatus) {
  // The anchors at both ends pin the whole of stderr, so an additional line or a missing blank
  // line fails as well.
  EXPECT_EXIT(fatalError("Unknow option 'color'."), testing::ExitedWithCode(1),
              "^\nError: Unknow option 'color'.\n\n$");
  EXPECT_EXIT(fatalError(std::string("Path too long.")), testing::ExitedWithCode(1),
              "^\nError: Path too long.\n\n$");
}

TEST(FatalErrorDeathTest, TheScreensAreTornDownBeforeTheMessage) {
  EXPECT_EXIT(
      {
        // Taken out before it runs: a fatal error on the way does not run
        // it again.
        setFatalTeardown([] {
          std::fputs("teardown", stderr);
          fatalError("again");
          return std::string();
        });
        fatalError("boom");
      },
      testing::ExitedWithCode(1), "^teardown\nError: again\n\n$");
  EXPECT_EXIT(
      {
        setFatalTeardown([] {
          std::fputs("teardown", stderr);
          return std::string("The replies were saved.");
        });
        fatalError("boom");
      },
      testing::ExitedWithCode(1), "^teardown\nError: boom\n\nThe replies were saved.\n\n$");
}

// Steps are armed as first, second, dropped and run in reverse, after the message. A disarmed step
// prints nothing, though its object still exists when the program ends.
TEST(FatalErrorDeathTest, CleanUpRunsAfterTheMessageNewestFirst) {
  EXPECT_EXIT(
      {
        ExitCleanup first;
        ExitCleanup second;
        ExitCleanup dropped;
        first.arm([] { std::fputs("first\n", stderr); });
        second.arm([] { std::fputs("second\n", stderr); });
        dropped.arm([] { std::fputs("dropped\n", stderr); });
        dropped.disarm();
        fatalError("boom");
      },
      testing::ExitedWithCode(1), "^\nError: boom\n\nsecond\nfirst\n$");
  // endProgram runs the same steps but writes no message of its own and passes on the status it is
  // given.
  EXPECT_EXIT(
      {
        ExitCleanup step;
        step.arm([] { std::fputs("cleaned\n", stderr); });
        endProgram(3);
      },
      testing::ExitedWithCode(3), "^cleaned\n$");
}

// An object that fails halfway through its constructor still gets its
// clean-up step run.
struct HalfBuilt {
  // The destructor of an object whose constructor has not finished does not run, so the step has
  // to be reached from the exit path itself. The member is complete before the body starts, which
  // is why it can be armed here.
  HalfBuilt() {
    step.arm([] { std::fputs("cleaned\n", stderr); });
    fatalError("Could not create work subdir.");
  }
  ExitCleanup step;
};

TEST(FatalErrorDeathTest, CleanUpOfAnObjectUnderConstruction) {
  EXPECT_EXIT(HalfBuilt{}, testing::ExitedWithCode(1),
              "^\nError: Could not create work subdir.\n\ncleaned\n$");
}

// A step is used up by its first run: the second call and the destructor add nothing, giving 1.
// The other step is not run by hand, so its destructor runs it, giving 1 + 10 = 11.
TEST(ExitCleanup, RunsOnceInOrderOfOwnership) {
  int runs = 0;
  {
    ExitCleanup step;
    step.arm([&] { ++runs; });
    step.run();
    step.run();
  }
  EXPECT_EQ(runs, 1);
  {
    ExitCleanup step;
    step.arm([&] { runs += 10; });
  }
  EXPECT_EQ(runs, 11);
}

}  // namespace
