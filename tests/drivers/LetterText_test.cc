// Tests of the text steps the reading drivers share.

#include "drivers/LetterText.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

TEST(LetterText, RemoveAndReplaceBytes) {
  const struct {
    std::string text;
    char c;
    std::string removed, replaced;  // without c; with c as '#'
  } cases[] = {
      {"a\nb\nc", '\n', "abc", "a#b#c"},
      {"\n\nab\n\n", '\n', "ab", "##ab##"},
      {"\n\n\n", '\n', "", "###"},
      {"none", '\n', "none", "none"},
      {"", '\n', "", ""},
      {std::string("a\0b\0", 4), '\0', "ab", "a#b#"},
  };
  for (const auto& c : cases) {
    std::string s = c.text;
    size_t n = s.empty() ? 0 : removeAll(&s[0], s.size(), c.c);
    EXPECT_EQ(s.substr(0, n), c.removed) << c.text;
    s = c.text;
    if (!s.empty()) replaceAll(&s[0], s.size(), c.c, '#');
    EXPECT_EQ(s, c.replaced) << c.text;
  }
}
