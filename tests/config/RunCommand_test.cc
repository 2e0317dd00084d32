// External commands hand the terminal over through the controller and give
// back the command's status.

#include "config/RunCommand.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ControllerRef.h"

using namespace orv;

namespace {

class RecordingController : public ProgramController {
 public:
  void beginSystemCall() override { log += "begin "; }
  void endSystemCall() override { log += "end "; }
  void teardown() override { log += "teardown "; }
  std::string log;
};

TEST(RunCommand, HandsTheTerminalOverAroundTheCommand) {
  RecordingController controller;
  setControllerRef(&controller);
  EXPECT_EQ(runCommand(platform::CommandLine::program("false", {})), 1);
  EXPECT_EQ(runCommand(platform::CommandLine::editor("exit 7;", "/x")), 7);
  setControllerRef(nullptr);
  EXPECT_EQ(controller.log, "begin end begin end ");
  // Without a controller the command simply runs on the console.
  EXPECT_EQ(runCommand(platform::CommandLine::program("true", {})), 0);
  EXPECT_EQ(controller.log, "begin end begin end ");
}

}  // namespace
