// Start-up of the built reader, run as a child process in a throw-away home:
// the new-user dialogue, the rc file, the directories and the fatal ends.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "config/BbsListExample.h"
#include "config/Config.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

namespace {

using orvtest::ChildResult;

class Startup : public testing::Test {
 protected:
  void SetUp() override {
    home = root.makeDir("my home");  // a blank in every path the reader prints
    tmp = root.makeDir("tmp");
    options.env = {{"ORVND", home},        {"HOME", root.path()}, {"TMPDIR", tmp},
                   {"TEMP", std::nullopt}, {"TMP", std::nullopt}, {"EDITOR", std::nullopt},
                   {"SHELL", std::nullopt}};
    options.directory = root.path();
  }

  ChildResult run() { return orvtest::runChild({orvtest::builtProgram("orvandel")}, options); }

  // The child went through the whole start-up and on to the screen, which it
  // cannot have without a terminal: that is its only message.
  static void expectStartedUp(const ChildResult& r) {
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "\nError: A terminal is required.\n\n");
  }

  // Writes the rc file of the home directory.
  void rc(const std::string& text) { ASSERT_TRUE(orvtest::writeWhole(home + "/orvnd.rc", text)); }

  // The "Creating ...\n" lines of a first start, after the rc file.
  std::string dataLines() const {
    std::string out;
    for (const char* sub : {"/orvnd", "/orvnd/down", "/orvnd/up", "/orvnd/save", "/orvnd/inf",
                            "/orvnd/taglines", "/orvnd/bbs.lst"})
      out += "Creating " + home + sub + "...\n";
    return out;
  }

  std::string welcome() const {
    return "Creating " + home + "/orvnd.rc...\n" + Config::kWelcomeText;
  }

  // Nothing of a work directory is left in the temporary directory.
  void expectNoWorkDirectory() const {
    EXPECT_EQ(orvtest::sortedNames(tmp), std::vector<std::string>{});
  }

  TempDir root;
  std::string home;
  std::string tmp;
  orvtest::ChildOptions options;
};

TEST_F(Startup, NewUserWhoPressesEnterGetsTheDefaults) {
  options.input = "\n";
  ChildResult r = run();
  expectStartedUp(r);
  EXPECT_EQ(r.out, welcome() + dataLines());
  // The welcome names the options a new user sets first.
  for (const char* option : {"\n  UserName  ", "\n  packet    ", "\n  editor    "})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  EXPECT_EQ(orvtest::readWhole(home + "/orvnd.rc"),
            orvtest::readWhole(ORV_SOURCE_DIR "/tests/config/data/orvnd.rc.template"));
  EXPECT_EQ(orvtest::readWhole(home + "/orvnd/taglines"),
            "Orvandel, the new multi-platform, multi-format offline mail reader!\n");
  EXPECT_EQ(orvtest::sortedNames(home + "/orvnd"),
            (std::vector<std::string>{"bbs.lst", "down", "inf", "save", "taglines", "up"}));
  struct stat st;
  ASSERT_EQ(::stat((home + "/orvnd/down").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The BBS list's example, for the owner only: it may come to hold a
  // password.
  EXPECT_EQ(orvtest::readWhole(home + "/orvnd/bbs.lst"), kBbsListExample);
  ASSERT_EQ(::stat((home + "/orvnd/bbs.lst").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  expectNoWorkDirectory();

  // The second start finds everything and says nothing.
  options.input.reset();
  r = run();
  expectStartedUp(r);
  EXPECT_EQ(r.out, "");
}

TEST_F(Startup, NewUserWithoutAnAnswerGoesOn) {
  // No terminal and nothing on standard input (as in CI): no waiting.
  ChildResult r = run();
  EXPECT_FALSE(r.timedOut);
  expectStartedUp(r);
  EXPECT_EQ(r.out, welcome() + dataLines());
}

TEST_F(Startup, NewUserWhoQuitsGetsOnlyTheRcFile) {
  for (const char* answer : {"q\n", "Quit\n"}) {
    orvtest::removeAll(home + "/orvnd.rc");
    options.input = answer;
    ChildResult r = run();
    EXPECT_EQ(r.status, 1) << answer;
    EXPECT_EQ(r.out, welcome()) << answer;
    EXPECT_EQ(r.err, "") << answer;
    EXPECT_EQ(orvtest::sortedNames(home), std::vector<std::string>{"orvnd.rc"}) << answer;
    expectNoWorkDirectory();
  }
}

TEST_F(Startup, NewUserWhoEditsGetsTheEditorOnTheFileThenGoesOn) {
  // The editor logs its arguments and moves the packet directory.
  std::string log = root.file("editor.log");
  std::string editor = root.file("editor.sh");
  ASSERT_TRUE(orvtest::writeScript(editor, "echo \"$#:$1:$2\" >> '" + log +
                                               "'\n"
                                               "echo 'packet: " +
                                               root.path() + "/incoming' >> \"$2\"\n"));
  options.env["EDITOR"] = editor + " -w";
  for (const char* answer : {"e\n", "E\n"}) {
    orvtest::removeAll(home);
    root.makeDir("my home");
    orvtest::removeAll(root.file("incoming"));
    options.input = answer;
    ChildResult r = run();
    expectStartedUp(r);
    std::string lines = dataLines();
    std::string down = "Creating " + home + "/orvnd/down...\n";
    lines.replace(lines.find(down), down.size(), "Creating " + root.path() + "/incoming...\n");
    EXPECT_EQ(r.out, welcome() + lines) << answer;
    EXPECT_TRUE(orvtest::exists(root.file("incoming")));
  }
  EXPECT_EQ(orvtest::readWhole(log), "2:-w:" + home + "/orvnd.rc\n2:-w:" + home + "/orvnd.rc\n");
}

TEST_F(Startup, BadRcFilesEndTheProgramBeforeAnythingIsMade) {
  struct {
    const char* text;
    const char* err;
  } cases[] = {
      {"color: red\n", "\nError: Unknow option 'color'.\n\n"},
      {"# fine\nSortLettersBy: date\n", "\nError: Invalid value, option 'SortLettersBy'.\n\n"},
      {"PersonalArea:\n", "\nError: Empty option 'PersonalArea'.\n\n"},
      {"UnpackLimit: abc\n", "\nError: Invalid value, option 'UnpackLimit'.\n\n"},
      // Control characters of the file never reach the terminal raw.
      {"\x1b[2Jcolor\x07: red\n", "\nError: Unknow option '^[[2Jcolor^G'.\n\n"},
  };
  for (const auto& c : cases) {
    rc(c.text);
    ChildResult r = run();
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "") << c.text;
    EXPECT_EQ(orvtest::sortedNames(home), std::vector<std::string>{"orvnd.rc"});
    expectNoWorkDirectory();
  }
}

TEST_F(Startup, RcFileThatCannotBeMadeIsFatal) {
  // A dangling link where the rc file belongs is neither followed nor replaced.
  ASSERT_EQ(::symlink(root.file("target").c_str(), (home + "/orvnd.rc").c_str()), 0);
  ChildResult r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Creating " + home + "/orvnd.rc...\n");
  EXPECT_EQ(r.err, "\nError: Could not open orvnd.rc\n\n");
  EXPECT_FALSE(orvtest::exists(root.file("target")));
}

TEST_F(Startup, AnRcFileThatIsNoFileOrTooLargeIsToldAndLeftAlone) {
  const std::string path = home + "/orvnd.rc";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);  // would block the open
  ChildResult r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "\nError: " + path + " is not a regular file: left alone.\n\n");
  orvtest::removeAll(path);
  rc(std::string(Config::kRcFileLimit + 1, '#'));
  r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "\nError: " + path + " is too large (1048577 bytes, at most 1048576): left alone.\n\n");
  EXPECT_EQ(orvtest::sortedNames(home), std::vector<std::string>{"orvnd.rc"});
}

TEST_F(Startup, ATaglineFileThatIsAFifoDoesNotStopTheStart) {
  const std::string fifo = root.file("taglines");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // an open of it would wait for ever
  rc("taglines: " + fifo + "\n");
  options.timeoutSeconds = 10;
  ChildResult r = run();
  EXPECT_FALSE(r.timedOut);
  expectStartedUp(r);
  struct stat st;
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left alone";
}

TEST_F(Startup, DataDirectoryThatCannotBeMadeIsFatal) {
  ASSERT_TRUE(orvtest::writeWhole(root.file("plain"), "not a directory"));
  rc("packet: " + root.file("plain") + "/down\n");
  ChildResult r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\nError: Unable to access data directories.\n\n");
  EXPECT_EQ(r.out, "Creating " + home + "/orvnd...\nCreating " + root.file("plain") + "/down...\n");
  // Stopped at the first failure.
  EXPECT_EQ(orvtest::sortedNames(home + "/orvnd"), std::vector<std::string>{});
  expectNoWorkDirectory();
}

TEST_F(Startup, WhereTheRcFileIsLookedFor) {
  // ORVND first, whatever HOME says; then HOME; then the start directory.
  std::string other = root.makeDir("other");
  std::string start = root.makeDir("start");
  struct {
    std::optional<std::string> orvnd, home;
    std::string expected;
  } cases[] = {
      {home, other, home},
      {std::nullopt, other, other},
      {std::string(), other, other},
      {std::nullopt, std::nullopt, start},
  };
  options.directory = start;
  for (const auto& c : cases) {
    for (const std::string& d : {home, other, start}) {
      orvtest::removeAll(d + "/orvnd.rc");
      orvtest::removeAll(d + "/orvnd");
    }
    options.env["ORVND"] = c.orvnd;
    options.env["HOME"] = c.home;
    ChildResult r = run();
    expectStartedUp(r);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Creating " + c.expected + "/orvnd.rc...");
    EXPECT_TRUE(orvtest::exists(c.expected + "/orvnd/taglines")) << c.expected;
  }
}

TEST_F(Startup, HomeOptionMovesTheDataDirectoryButNotTheRcFile) {
  std::string elsewhere = root.makeDir("elsewhere");
  std::string packets = root.makeDir("packets");
  rc("home: " + elsewhere + "/\npacket: " + packets + "\n");
  ChildResult r = run();
  expectStartedUp(r);
  std::string data = elsewhere + "//./orvnd";
  EXPECT_EQ(r.out, "Creating " + data + "...\nCreating " + data + "/up...\nCreating " + data +
                       "/save...\nCreating " + data + "/inf...\nCreating " + data +
                       "/taglines...\n");
  EXPECT_FALSE(orvtest::exists(home + "/orvnd"));
}

TEST_F(Startup, WorkOptionNamesTheDirectoryOfTheWorkDirectory) {
  std::string work = root.makeDir("work");
  rc("work: " + work + "\n");
  ChildResult r = run();
  expectStartedUp(r);
  EXPECT_EQ(orvtest::sortedNames(work), std::vector<std::string>{});
  expectNoWorkDirectory();

  rc("work: " + root.file("missing") + "\n");
  r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\nError: Could not create work subdir.\n\n");
  expectNoWorkDirectory();
}

TEST_F(Startup, StartDirectoryLongerThanThePathBufferIsFatal) {
  std::string deep = root.path();
  while (deep.size() <= 255) deep = orvtest::makeDirs(deep + "/" + std::string(40, 'd'));
  options.directory = deep;
  ChildResult r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\nError: Path too long.\n\n");
  EXPECT_EQ(r.out, "");
}

// --version and --help print and end before the home is looked at: no rc
// file is written or read (a bad one does not stop them), nothing is made.
TEST_F(Startup, VersionAndHelpPrintWithoutTouchingTheHome) {
  const struct {
    std::vector<std::string> args;
    std::string rcText;                // empty: no rc file
    std::vector<std::string> printed;  // what the output holds
    bool whole;                        // ... and nothing else
  } cases[] = {
      {{"--version"}, "", {"Orvandel Offline Mail Reader 0.08\n"}, true},
      {{"--help"},
       "",
       {"usage: orvandel [OPTION]\n", "  --version    print the version and exit\n",
        "  --help       print this help and exit\n", "orvandel(1)"},
       false},
      {{"--version"}, "NoSuchOption: 1\n", {"Orvandel Offline Mail Reader 0.08\n"}, true},
      {{"--bogus", "--help"}, "", {"usage: orvandel"}, false},
  };
  for (const auto& c : cases) {
    const std::string label = c.args.back() + (c.rcText.empty() ? "" : " with a bad rc file");
    std::remove((home + "/orvnd.rc").c_str());
    if (!c.rcText.empty()) rc(c.rcText);
    std::vector<std::string> argv = {orvtest::builtProgram("orvandel")};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ChildResult r = orvtest::runChild(argv, options);
    EXPECT_EQ(r.status, 0) << label << r.err;
    EXPECT_EQ(r.err, "") << label;
    for (const std::string& text : c.printed)
      EXPECT_NE(r.out.find(text), std::string::npos) << label << ": " << text << " in " << r.out;
    if (c.whole) {
      EXPECT_EQ(r.out, c.printed[0]) << label;
    }
    EXPECT_EQ(orvtest::sortedNames(home),
              c.rcText.empty() ? std::vector<std::string>{} : std::vector<std::string>{"orvnd.rc"})
        << label;
    expectNoWorkDirectory();
  }
}

// Any other argument is ignored: the reader starts as without it.
TEST_F(Startup, OtherArgumentsAreIgnored) {
  options.input = "\n";
  std::vector<std::string> argv = {orvtest::builtProgram("orvandel"), "--bogus", "packet.qwk"};
  const ChildResult r = orvtest::runChild(argv, options);
  expectStartedUp(r);
  EXPECT_EQ(r.out, welcome() + dataLines());
}

}  // namespace
