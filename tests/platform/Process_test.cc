// Running external programs: argument vectors without a shell, the editor
// through sh with the file as one argument, statuses, directory and input.

#include "platform/Process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/FileChecks.h"

using namespace orv;

using platform::CommandLine;
using platform::runCommandLine;

namespace {

// Writes an executable shell script into dir and returns its path.
std::string script(const TempDir& dir, const std::string& name, const std::string& body) {
  std::string path = dir.file(name);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that returns a string. A failed write is recorded and the test goes on.
  EXPECT_TRUE(orvtest::writeScript(path, body));
  return path;
}

TEST(Process, SplitWordsAtBlanksAndTabs) {
  using V = std::vector<std::string>;
  EXPECT_EQ(platform::splitWords("unzip -j -o -qq"), (V{"unzip", "-j", "-o", "-qq"}));
  // A run of blanks and tabs is one separator, and those at either end make no empty words.
  EXPECT_EQ(platform::splitWords("  arj\te   -y  "), (V{"arj", "e", "-y"}));
  EXPECT_EQ(platform::splitWords(" \t "), V{});
}

TEST(Process, ArgumentVectorOfAProgram) {
  TempDir dir;
  for (const char* name : {"b.msg", "a.txt", "-TT=x", ".hidden"})
    orvtest::writeWhole(dir.file(name), "x");
  dir.makeDir("sub");
  ::symlink("/etc/passwd", dir.file("link").c_str());
  using V = std::vector<std::string>;
  // "*.*" stands for the regular files of the directory; nothing that begins
  // with "-" can be taken for an option.
  EXPECT_EQ(CommandLine::program("zip -j -q", {"/up/PKT.rep", "*.*"}, dir.path()).argv(),
            (V{"zip", "-j", "-q", "/up/PKT.rep", "./-TT=x", ".hidden", "a.txt", "b.msg"}));
  EXPECT_EQ(CommandLine::program("unzip", {"-x.zip"}).argv(), (V{"unzip", "./-x.zip"}));
  EXPECT_EQ(CommandLine::program("  ", {"a"}).argv(), V{});
  EXPECT_EQ(CommandLine::editor("vi -n", "/h/orvnd.rc").argv(),
            (V{"/bin/sh", "-c", "vi -n \"$1\"", "orvandel", "/h/orvnd.rc"}));
}

TEST(Process, ShellCharactersInANameRunNothingExtra) {
  TempDir dir;
  const std::string name = "a; touch pwned $(touch pwned2) `touch pwned3` |x&";
  EXPECT_EQ(runCommandLine(CommandLine::program("touch", {name}, dir.path())), 0);
  // Had a shell read the name, a "pwned" file would stand here, or the name would have been split
  // into several files.
  EXPECT_EQ(orvtest::sortedNames(dir.path()), std::vector<std::string>{name});
}

TEST(Process, StatusDirectoryAndInput) {
  TempDir dir;
  std::string work = dir.makeDir("work");
  std::string exit3 = script(dir, "exit3", "exit 3\n");
  std::string where = script(dir, "where", "pwd > \"$1\"\n");
  std::string input =
      script(dir, "input", "if read line; then echo line; else echo eof; fi > \"$1\"\n");
  std::string killed = script(dir, "killed", "kill -TERM $$\n");

  EXPECT_EQ(runCommandLine(CommandLine::program(exit3, {})), 3);
  EXPECT_EQ(runCommandLine(CommandLine::program(killed, {})), 128 + 15);
  EXPECT_EQ(runCommandLine(CommandLine::program(dir.file("missing"), {})),
            platform::RUN_EXEC_FAILED);
  EXPECT_EQ(runCommandLine(CommandLine::program("orvandel-no-such-program", {})),
            platform::RUN_EXEC_FAILED);
  EXPECT_EQ(runCommandLine(CommandLine::program("", {"x"})), platform::RUN_NOT_STARTED);

  EXPECT_EQ(runCommandLine(CommandLine::program(where, {dir.file("pwd")}, work)), 0);
  EXPECT_EQ(orvtest::readWhole(dir.file("pwd")), work + "\n");
  // A program never waits for the keyboard: its input is empty.
  EXPECT_EQ(runCommandLine(CommandLine::program(input, {dir.file("in")})), 0);
  EXPECT_EQ(orvtest::readWhole(dir.file("in")), "eof\n");
}

// Standard output and error of this process go to the end of a file while
// it lives.
class OutputToFile {
 public:
  explicit OutputToFile(const std::string& path) {
    std::fflush(stdout);
    std::fflush(stderr);
    savedOut_ = ::dup(STDOUT_FILENO);
    savedErr_ = ::dup(STDERR_FILENO);
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~OutputToFile() {
    ::dup2(savedOut_, STDOUT_FILENO);
    ::dup2(savedErr_, STDERR_FILENO);
    ::close(savedOut_);
    ::close(savedErr_);
  }

 private:
  int savedOut_, savedErr_;
};

TEST(Process, TheFileSizeLimitBoundsTheProgramsFilesButNotALogItsOutputGoesTo) {
  // The reader's output goes to a log already longer than the limit; what
  // the program prints still lands at its end, in the order printed.
  const std::string before(20000, '.');
  struct {
    const char* name;
    const char* body;
    int status;
    size_t size;          // of the file f the program writes
    const char* printed;  // what the log got after its old bytes
  } cases[] = {
      {"files within the limit", "echo out\necho err >&2\nhead -c 9000 /dev/zero > f\necho end\n",
       0, 9000, "out\nerr\nend\n"},
      {"a file past the limit", "echo out\nexec head -c 20000 /dev/zero > f\n", 128 + SIGXFSZ, 9000,
       "out\n"},
      // The program's own child keeps the output open: the reader goes on
      // once the program has ended.
      {"a child left running", "sleep 60 &\necho $! > pid\necho out\n: > f\n", 0, 0, "out\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string log = dir.file("log");
    orvtest::writeWhole(log, before);
    const std::string program = script(dir, "program", c.body);
    CommandLine line = CommandLine::program(program, {}, dir.path());
    line.limitFileSize(9000);
    int status;
    const auto start = std::chrono::steady_clock::now();
    {
      OutputToFile output(log);
      status = runCommandLine(line);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << c.name;
    if (orvtest::exists(dir.file("pid")))
      ::kill(std::stoi(orvtest::readWhole(dir.file("pid"))), SIGKILL);
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(orvtest::readWhole(dir.file("f")).size(), c.size) << c.name;
    const std::string after = orvtest::readWhole(log);
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << c.name << ": the old bytes stay";
    EXPECT_EQ(after.substr(std::min(after.size(), before.size())), c.printed) << c.name;
  }
}

TEST(Process, EditorGetsThePathAsOneArgument) {
  TempDir dir;
  std::string log = dir.file("log");
  std::string editor =
      script(dir, "ed", "echo $# > " + log + "\nfor a; do echo \"$a\" >> " + log + "; done\n");
  std::string sub = dir.makeDir("my dir");
  const std::string path = sub + "/x; touch pwned $(touch pwned2) 'q\" *.rc";
  EXPECT_EQ(runCommandLine(CommandLine::editor(editor + " --flag", path)), 0);
  EXPECT_EQ(orvtest::readWhole(log), "2\n--flag\n" + path + "\n");
  EXPECT_FALSE(orvtest::exists(dir.file("pwned")));
  EXPECT_FALSE(orvtest::exists(sub + "/pwned2"));
  // The option itself is the user's own shell text.
  EXPECT_EQ(runCommandLine(CommandLine::editor("exit 4;", path)), 4);
}

// A command the user typed gets a file on its standard input; the file's
// name (from a letter) is never seen by the shell.
TEST(Process, AFilterReadsTheFileOnItsStandardInput) {
  TempDir dir;
  const std::string input = dir.write("in; touch pwned $(touch pwned2)", "bytes\n\x01\xff");
  const std::string out = dir.file("out");
  EXPECT_EQ(runCommandLine(CommandLine::filter("cat > '" + out + "'; exit 3", input)), 3);
  EXPECT_EQ(orvtest::readWhole(out), "bytes\n\x01\xff");
  EXPECT_FALSE(orvtest::exists(dir.file("pwned")));
  EXPECT_FALSE(orvtest::exists("pwned2"));
  EXPECT_EQ(CommandLine::filter("wc -c", input).argv(),
            (std::vector<std::string>{"/bin/sh", "-c", "wc -c"}));
  EXPECT_EQ(runCommandLine(CommandLine::filter("  ", input)), platform::RUN_NOT_STARTED);
}

TEST(Process, ShellIsTheUsersOrBinSh) {
  TempDir dir;
  std::string shell = script(dir, "myshell", "exit 5\n");
  orvtest::ScopedEnv env;
  env.set("SHELL", shell);
  EXPECT_EQ(CommandLine::shell().argv(), std::vector<std::string>{shell});
  EXPECT_EQ(runCommandLine(CommandLine::shell()), 5);
  env.set("SHELL", std::nullopt);
  EXPECT_EQ(CommandLine::shell().argv(), std::vector<std::string>{"/bin/sh"});
}

}  // namespace
