// External commands hand the terminal over through the handover they are
// given and give back the command's status.

#include "config/RunCommand.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

namespace {

class RecordingTerminal : public TerminalHandover {
 public:
  void beginSystemCall() override { log += "begin "; }
  void endSystemCall() override { log += "end "; }
  std::string log;
};

TEST(RunCommand, HandsTheTerminalOverAroundTheCommand) {
  RecordingTerminal terminal;
  EXPECT_EQ(runCommand(platform::CommandLine::program("false", {}), terminal), 1);
  EXPECT_EQ(runCommand(platform::CommandLine::editor("exit 7;", "/x"), terminal), 7);
  EXPECT_EQ(terminal.log, "begin end begin end ");
  // On the console the command simply runs.
  EXPECT_EQ(runCommand(platform::CommandLine::program("true", {}), consoleTerminal()), 0);
  EXPECT_EQ(terminal.log, "begin end begin end ");
}

}  // namespace
