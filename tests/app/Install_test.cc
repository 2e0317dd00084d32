// Orvandel - tests/app/Install_test.cc
// make install into a staging directory: the two programs and their manual
// pages land under DESTDIR and PREFIX, the programs run from there, and the
// reader's page renders cleanly and names every rc option.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/Config.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

using orvtest::ChildOptions;
using orvtest::ChildResult;
using orvtest::runChild;

namespace {

bool executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) == 0111;
}

ChildOptions quietOptions() {
  ChildOptions options;
  // A make that runs the tests must not hand its job server to this one.
  options.env["MAKEFLAGS"] = std::nullopt;
  options.env["MFLAGS"] = std::nullopt;
  options.env["MAKELEVEL"] = std::nullopt;
  options.timeoutSeconds = 300;
  return options;
}

// make install with the given variable settings, for the build directory the
// tests run from; the package check is left out (-o deps).
ChildResult makeInstall(const std::vector<std::string>& settings) {
  std::vector<std::string> argv = {
      "/usr/bin/env", "make",         "--no-print-directory",
      "-C",           ORV_SOURCE_DIR, "-o",
      "deps",         "install",      std::string("BUILD=") + ORV_BINARY_DIR};
  argv.insert(argv.end(), settings.begin(), settings.end());
  return runChild(argv, quietOptions());
}

struct Layout {
  const char* name;
  std::vector<std::string> settings;  // besides DESTDIR
  const char* prefix;                 // where the files go below DESTDIR
};

class InstallTest : public testing::TestWithParam<Layout> {};

TEST_P(InstallTest, ProgramsAndPagesLandUnderDestdirAndPrefix) {
  TempDir stage;
  std::vector<std::string> settings = GetParam().settings;
  settings.push_back("DESTDIR=" + stage.path());
  ChildResult r = makeInstall(settings);
  ASSERT_EQ(r.status, 0) << r.out << r.err;

  const std::string root = stage.path() + GetParam().prefix;
  EXPECT_TRUE(executable(root + "/bin/orvandel"));
  EXPECT_TRUE(executable(root + "/bin/orvdump"));
  EXPECT_TRUE(orvtest::exists(root + "/share/man/man1/orvandel.1"));
  EXPECT_TRUE(orvtest::exists(root + "/share/man/man1/orvdump.1"));
  // Nothing is written outside the prefix.
  EXPECT_EQ(orvtest::sortedNames(root), (std::vector<std::string>{"bin", "share"}));

  // The installed dump tool is a working program: without arguments it
  // gives its usage.
  ChildResult usage = runChild({root + "/bin/orvdump"}, ChildOptions());
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err.rfind("usage: orvdump", 0), 0u) << usage.err;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, InstallTest,
    testing::Values(Layout{"DefaultPrefix", {}, "/usr/local"},
                    Layout{"OwnPrefix", {"PREFIX=/opt/orvandel"}, "/opt/orvandel"}),
    [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

std::string page(const char* name) {
  return orvtest::readWhole(std::string(ORV_SOURCE_DIR "/doc/") + name);
}

// groff with every warning on: a page with a macro or font mistake warns.
TEST(ManualPages, RenderWithoutWarnings) {
  if (runChild({"/usr/bin/env", "groff", "-v"}, ChildOptions()).status != 0)
    GTEST_SKIP() << "groff is not installed";
  for (const char* name : {"orvandel.1", "orvdump.1"}) {
    ChildResult r = runChild({"/usr/bin/env", "groff", "-man", "-Tutf8", "-ww", "-z",
                              std::string(ORV_SOURCE_DIR "/doc/") + name},
                             ChildOptions());
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_EQ(r.err, "") << name;
  }
}

// The words a page sets in bold (.B and .BR lines), and the first word of
// each text line (the colour table).
std::set<std::string> boldWords(const std::string& text) {
  std::set<std::string> words;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string word;
    if (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0) {
      in >> word;  // the macro
      while (in >> word) words.insert(word);
    } else if (!line.empty() && line[0] != '.' && in >> word) {
      words.insert(word);
    }
  }
  return words;
}

// Every option the rc file accepts is described in the reader's page.
TEST(ManualPages, ReaderPageNamesEveryOption) {
  const std::string text = page("orvandel.1");
  ASSERT_FALSE(text.empty());
  const std::set<std::string> words = boldWords(text);
  for (int slot = SLOT_HOME; slot < SLOT_COUNT; ++slot)
    EXPECT_EQ(words.count(Config::keyName(slot)), 1u) << Config::keyName(slot);
}

}  // namespace
