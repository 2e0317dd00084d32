// Tests of the file-system layer: case-insensitive look-up, safe opening,
// the read-write check, whole files, and the reasons failures give.

#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/support/TempDir.h"

using namespace orv;

TEST(PlatformFiles, FindNameNoCasePrefersTheExactSpelling) {
  TempDir dir;
  dir.write("BBSID.REP", "r");
  // The answer is the spelling stored in the directory, not the one asked for.
  EXPECT_EQ(platform::findNameNoCase(dir.path(), "bbsid.rep"), "BBSID.REP");
  EXPECT_EQ(platform::findNameNoCase(dir.path(), "BBSID.REP"), "BBSID.REP");
  // On a case-sensitive file system both spellings now exist side by side, and the exact one must
  // win over the other match.
  dir.write("bbsid.rep", "r");
  EXPECT_EQ(platform::findNameNoCase(dir.path(), "bbsid.rep"), "bbsid.rep");
  // A name that is only the beginning of a stored one is no match.
  EXPECT_EQ(platform::findNameNoCase(dir.path(), "bbsid.re"), std::nullopt);
  EXPECT_EQ(platform::findNameNoCase(dir.file("missing"), "x"), std::nullopt);
}

TEST(PlatformFiles, OpenFileWritesNeverThroughALink) {
  TempDir dir;
  dir.write("real", "data");
  ASSERT_EQ(::symlink(dir.file("real").c_str(), dir.file("link").c_str()), 0);
  // Reading follows the link.
  platform::FilePtr in = platform::openFile(dir.file("link"), "rb");
  // Stops the test here if the open failed, since fread must not be given a null stream.
  ASSERT_TRUE(in);
  char buf[8] = {};
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, in.get()), 4u);
  for (const char* mode : {"wb", "ab", "r+b", "w+"})
    EXPECT_FALSE(platform::openFile(dir.file("link"), mode)) << mode;
  // "wb" and "w+" empty a file as they open it, so whole content shows that the refusal came
  // before the target was touched.
  EXPECT_EQ(dir.read("real"), "data");

  platform::FilePtr out = platform::openFile(dir.file("new"), "wb");
  ASSERT_TRUE(out);
  std::fputs("x", out.get());
  // Closing the stream writes out its buffer; before that the "x" may not be in the file yet.
  out.reset();
  EXPECT_EQ(dir.read("new"), "x");
  EXPECT_FALSE(platform::openFile(dir.file("new"), "wxb"));  // exclusive creation
  EXPECT_FALSE(platform::openFile(dir.file("new"), "q"));
}

TEST(PlatformFiles, ReadOnlyFilesAreNotReadWrite) {
  TempDir dir;
  std::string p = dir.write("ro", "x");
  EXPECT_TRUE(platform::canReadWrite(p));
  // Mode 0444 still grants reading, so the answer can change only because writing is no longer
  // granted.
  ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
  EXPECT_FALSE(platform::canReadWrite(p));
  EXPECT_FALSE(platform::canReadWrite(dir.file("missing")));
}

TEST(PlatformFiles, FailuresTellTheSystemsReason) {
  TempDir dir;
  dir.write("file", "x");
  // Two ways for a path to fail: a directory on the way does not exist, or a plain file stands
  // where a directory is needed. The system gives each its own reason.
  const std::string missing = dir.file("missing/x");
  const std::string inFile = dir.file("file/x");  // below a plain file
  std::string text;
  platform::FileStatus st;
  // The lambdas bring calls with different parameters and results into one shape, a bool and an
  // optional reason. They capture the locals above by reference, so these must live until the loop
  // is done.
  struct {
    const char* what;
    std::function<bool(std::string*)> call;
    const char* reason;
  } cases[] = {
      {"statFile", [&](std::string* r) { return platform::statFile(missing, &st, r); },
       "No such file or directory"},
      {"openFile", [&](std::string* r) { return bool(platform::openFile(inFile, "wb", r)); },
       "Not a directory"},
      {"readFile", [&](std::string* r) { return platform::readFile(missing, &text, r); },
       "No such file or directory"},
      {"writeFile", [&](std::string* r) { return platform::writeFile(missing, "x", r); },
       "No such file or directory"},
      {"copyFile", [&](std::string* r) { return platform::copyFile(dir.file("file"), inFile, r); },
       "Not a directory"},
      {"removeFile", [&](std::string* r) { return platform::removeFile(missing, r); },
       "No such file or directory"},
      {"renameFile",
       [&](std::string* r) { return platform::renameFile(dir.file("file"), missing, r); },
       "No such file or directory"},
      {"makePrivateDirectory",
       [&](std::string* r) { return platform::makePrivateDirectory(missing, r); },
       "No such file or directory"},
      {"isDirectory of a file",
       [&](std::string* r) { return platform::isDirectory(dir.file("file"), r); },
       "Not a directory"},
      {"canWriteIn", [&](std::string* r) { return platform::canWriteIn(missing, r); },
       "No such file or directory"},
  };
  for (const auto& c : cases) {
    // A new string for each case, so a reason left by the case before cannot pass for this one.
    std::string reason;
    EXPECT_FALSE(c.call(&reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    // The same call must fail a second time, so the first may not have created anything, such as
    // the missing directory, that would let it succeed.
    EXPECT_FALSE(c.call(nullptr)) << c.what;  // without a place for the reason
  }
}

TEST(PlatformFiles, WholeFilesAreWrittenReadAndCopied) {
  TempDir dir;
  std::string reason;
  // The length 7 is given because a string built from the literal alone would end at the zero byte
  // and hold just "one".
  ASSERT_TRUE(platform::writeFile(dir.file("a"), std::string("one\0two", 7), &reason)) << reason;
  ASSERT_TRUE(platform::copyFile(dir.file("a"), dir.file("b"), &reason)) << reason;
  // Old text in the target must be replaced, not added to.
  std::string text = "stale";
  ASSERT_TRUE(platform::readFile(dir.file("b"), &text, &reason)) << reason;
  EXPECT_EQ(text, std::string("one\0two", 7));
  // Writing nothing over the seven bytes must leave an empty file rather than the old content.
  ASSERT_TRUE(platform::writeFile(dir.file("a"), "", &reason)) << reason;
  EXPECT_EQ(dir.read("a"), "");
  // Nothing is written through a link.
  ASSERT_EQ(::symlink(dir.file("b").c_str(), dir.file("link").c_str()), 0);
  // The reading of b afterwards shows that the refused write neither emptied nor changed the
  // link's target.
  EXPECT_FALSE(platform::writeFile(dir.file("link"), "x", &reason));
  EXPECT_EQ(dir.read("b"), std::string("one\0two", 7));
}
