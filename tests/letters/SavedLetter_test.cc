// Orvandel - tests/letters/SavedLetter_test.cc

#include "letters/SavedLetter.h"

#include <gtest/gtest.h>

#include "core/MailFlags.h"
#include "core/NetAddress.h"
#include "tests/support/ScopedEnv.h"

using namespace orv;

namespace {

// Checks the text built around a letter when it is saved or forwarded, and the path the saved file
// gets. Header fields go in as plain strings, and the whole result is compared, so spacing, ruler
// lengths and line order all count as part of the format. The status and address helpers yield
// short pieces for such headers, and those pieces are empty when there is nothing to show.
TEST(SavedLetterTest, SavedLetterLayout) {
  SavedLetterHeader header{"Test BBS", "Netmail (Reply)", "01-02-99 12:00", "Alpha Beta, 2:240/1",
                           "Gamma",    "Lunch",           "Pvt Crash"};
  const std::string expected = "\n" + std::string(75, '=') +
                               "\n"
                               "  BBS: Test BBS\n"
                               " Area: Netmail (Reply)\n"
                               " Date: 01-02-99 12:00\n"
                               " From: Alpha Beta, 2:240/1\n"
                               "   To: Gamma\n"
                               " Subj: Lunch\n"
                               " Stat: Pvt Crash\n" +
                               std::string(75, '-') + "\nline\n";
  EXPECT_EQ(savedLetterText(header, "line\n"), expected);
  header.stat.clear();
  // An empty status drops the whole line, label included, rather than leaving a bare "Stat:".
  EXPECT_EQ(savedLetterText(header, "").find("Stat"), std::string::npos);
}

TEST(SavedLetterTest, StatAndAddressSuffix) {
  EXPECT_EQ(savedLetterStat(0), "");
  // A lone private flag keeps its trailing blank, which separates it from a following word as in
  // "Pvt Crash Direct"; a lone Hold has none.
  EXPECT_EQ(savedLetterStat(ATTR_PRIVATE), "Pvt ");
  EXPECT_EQ(savedLetterStat(ATTR_PRIVATE | ATTR_CRASH | ATTR_DIRECT), "Pvt Crash Direct");
  EXPECT_EQ(savedLetterStat(ATTR_HOLD), "Hold");

  NetAddress a;
  // An address that was never set adds nothing, not even the comma or the angle brackets.
  EXPECT_EQ(addressSuffix(a, false), "");
  EXPECT_EQ(addressSuffix(a, true), "");
  a.set(2, 240, 1, 5);
  EXPECT_EQ(addressSuffix(a, false), ", 2:240/1.5");
  a.parse("someone@example.org");
  EXPECT_EQ(addressSuffix(a, true), " <someone@example.org>");
}

TEST(SavedLetterTest, ForwardLayout) {
  ForwardHeader header{"General chat", "01-02-99", "Alpha Beta", "All", "Lunch"};
  EXPECT_EQ(forwardText(header, "text\n"),
            " * Forward from area General chat\n"
            "\n"
            " * Originally on: 01-02-99\n"
            " * Originally by: Alpha Beta\n"
            " * Originally to: All\n"
            " * Original subj: Lunch\n"
            "\n"
            "text\n"
            "\n"
            " * End of Forward\n");
}

TEST(SavedLetterTest, SaveFilePath) {
  orvtest::ScopedEnv env;
  env.set("HOME", std::string("/home/user"));
  struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"letters.txt", "/save/letters.txt"},     {"sub/letters.txt", "/save/sub/letters.txt"},
      {"/tmp/letters.txt", "/tmp/letters.txt"}, {"~/letters.txt", "/home/user/letters.txt"},
      {"C:letters.txt", "/save/C:letters.txt"},
  };
  // Relative names, subdirectories included, are put under the save directory, while an absolute
  // path ignores it. A drive-like prefix such as "C:" is an ordinary part of the name.
  for (const auto& c : cases) EXPECT_EQ(saveFilePath(c.name, "/save"), c.path) << c.name;
  env.set("HOME", std::nullopt);
  // With HOME unset the tilde cannot be expanded, so "~" stays as a plain directory name below the
  // save directory.
  EXPECT_EQ(saveFilePath("~/letters.txt", "/save"), "/save/~/letters.txt");
}

}  // namespace
