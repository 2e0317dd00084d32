// Keeping a password private: the process writes no core dump while one is
// held (and dumps again afterwards), a wiped text is gone, and whether
// others can read a file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/Privacy.h"
#include "tests/support/TempDir.h"

namespace {

using namespace orv::platform;

TEST(Privacy, UndumpableWhileAnyHolderLives) {
  ASSERT_FALSE(undumpable());
  {
    Undumpable first;
    EXPECT_TRUE(undumpable());
    {
      Undumpable second;
      EXPECT_TRUE(undumpable());
    }
    EXPECT_TRUE(undumpable());  // the first still holds
  }
  EXPECT_FALSE(undumpable());
}

TEST(Privacy, WipeClearsTheText) {
  std::string secret = "s3cret password";
  wipe(secret);
  EXPECT_TRUE(secret.empty());
  char buffer[4] = {'a', 'b', 'c', 'd'};
  wipe(buffer, sizeof buffer);
  for (char c : buffer) EXPECT_EQ(c, '\0');
}

TEST(Privacy, OthersMayReadByTheGroupAndOtherBits) {
  TempDir dir;
  const std::string path = dir.write("f", "x");
  struct {
    mode_t mode;
    bool others;
    const char* text;
  } cases[] = {
      {0600, false, "0600"}, {0640, true, "0640"}, {0604, true, "0604"}, {0400, false, "0400"}};
  for (const auto& c : cases) {
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    EXPECT_EQ(othersMayRead(path), c.others) << c.text;
    EXPECT_EQ(permissionText(path), c.text);
  }
  EXPECT_FALSE(othersMayRead(dir.file("missing")));
  EXPECT_EQ(permissionText(dir.file("missing")), "");
}

}  // namespace
