// Tests of opening the reader's own files: only regular files of a size
// that fits are read, a FIFO never blocks the open, and nothing that is
// refused is changed.

#include "platform/OwnFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/TempDir.h"

using namespace orv;
using platform::OwnFileCheck;

TEST(OwnFile, ReadsOnlyRegularFilesThatFit) {
  TempDir dir;
  dir.write("small", "0123456789");
  dir.write("large", std::string(4096, 'x'));
  // Nobody writes to this FIFO, so an open that waits for a writer would hang the test.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir.file("dir").c_str(), 0700), 0);
  // A device reports size 0, which would pass any limit, so it has to be refused for its kind and
  // not its size.
  ASSERT_EQ(::symlink("/dev/zero", dir.file("zero").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("small").c_str(), dir.file("link").c_str()), 0);

  static const struct {
    const char* name;
    OwnFileCheck::Kind kind;
    const char* content;
    long long size;
  } cases[] = {
      {"small", OwnFileCheck::Ready, "0123456789", 10},
      {"link", OwnFileCheck::Ready, "0123456789", 10},  // a link to a file of the home
      {"large", OwnFileCheck::TooLarge, "", 4096},
      {"fifo", OwnFileCheck::NotRegular, "", 0},  // would wait for a writer
      {"dir", OwnFileCheck::NotRegular, "", 0},
      {"zero", OwnFileCheck::NotRegular, "", 0},  // would never end
      {"missing", OwnFileCheck::Missing, "", 0},
  };
  for (const auto& c : cases) {
    // The old text must go in every case: it is replaced by the content when the file is Ready and
    // emptied otherwise.
    std::string text = "old";
    OwnFileCheck check = platform::readOwnFile(dir.file(c.name), 1024, &text);
    EXPECT_EQ(check.kind, c.kind) << c.name;
    EXPECT_EQ(text, c.content) << c.name;
    EXPECT_EQ(check.size, c.size) << c.name;
    // A missing file is not a refusal, although nothing was read from it.
    EXPECT_EQ(check.refused(), c.kind != OwnFileCheck::Ready && c.kind != OwnFileCheck::Missing)
        << c.name;
  }
  EXPECT_EQ(dir.read("large"), std::string(4096, 'x'));  // left alone
}

TEST(OwnFile, OpenGivesAStreamOnlyForAFileThatFits) {
  TempDir dir;
  dir.write("rc", "a: b\n");
  OwnFileCheck check;
  // The limit is inclusive: the file has 5 bytes, so a limit of 5 opens it and 4 gives TooLarge.
  platform::FilePtr f = platform::openOwnFile(dir.file("rc"), 5, &check);
  ASSERT_TRUE(f);
  char buf[8] = {};
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, f.get()), 5u);
  EXPECT_FALSE(platform::openOwnFile(dir.file("rc"), 4, &check));
  EXPECT_EQ(check.kind, OwnFileCheck::TooLarge);
}

TEST(OwnFile, UnreadableFilesAreFailures) {
  TempDir dir;
  std::string p = dir.write("locked", "x");
  ASSERT_EQ(::chmod(p.c_str(), 0), 0);
  // Others may pass through the directory, so it is the file's own mode that stops the user the
  // child becomes.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  // The super-user reads every file: the check runs as a user who is not.
  auto check = [&p]() {
    std::string text;
    OwnFileCheck c = platform::readOwnFile(p, 100, &text);
    return c.kind == OwnFileCheck::Failed &&
           platform::ownFileMessage(p, c) == p + " could not be read: Permission denied.";
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(check());
    return;
  }
  // Giving up the super-user's rights cannot be undone, so a child does it and the test process
  // keeps its own.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group goes first, because after setuid the process may no longer change it. Status 2
    // tells a failed switch from a failed check, which gives 1, and _exit keeps the child from
    // running the parent's exit handlers or writing its buffered output twice.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The exit status means something only after a normal exit. The raw value is printed, so a
  // failed check shows as 256 and a failed switch as 512.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(OwnFile, MessagesNameTheFileAndWhy) {
  OwnFileCheck check;
  // A check that has not been filled in carries no complaint, so its message is empty.
  EXPECT_EQ(platform::ownFileMessage("/h/x", check), "");
  check.kind = OwnFileCheck::NotRegular;
  EXPECT_EQ(platform::ownFileMessage("/h/x", check), "/h/x is not a regular file: left alone.");
  check.kind = OwnFileCheck::TooLarge;
  // Larger than a 32-bit int can hold (2147483647), so a size narrowed on its way into the message
  // would show.
  check.size = 3000000000LL;
  check.limit = 1048576;
  EXPECT_EQ(platform::ownFileMessage("/h/x", check),
            "/h/x is too large (3000000000 bytes, at most 1048576): left alone.");
}
