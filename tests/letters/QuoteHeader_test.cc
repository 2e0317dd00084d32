// Orvandel - tests/letters/QuoteHeader_test.cc

#include "letters/QuoteHeader.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Checks pattern expansion and quote initials against tables of inputs and exact results. Each
// test builds its own fields, so none depends on another. The macro table also fixes the odd
// cases: an unknown macro stays, a doubled @ gives one, and @ before a space vanishes but stays at
// the end.
TEST(QuoteHeaderTest, Macros) {
  const QuoteFields letter{"Alpha Beta", "Gamma Delta Epsilon", "Lunch", "01-02-99 12:00"};
  struct {
    const char* pattern;
    const char* expanded;
  } cases[] = {
      {"-=> @O wrote to @R <=-@N@N", "-=> Alpha Beta wrote to Gamma Delta Epsilon <=-\n\n"},
      {"@f wrote@N", "Alpha wrote\n"},
      {"@F/@t/@T", "Beta/Gamma/Delta Epsilon"},
      {"@S on @D", "Lunch on 01-02-99 12:00"},
      {"@x stays", "@x stays"},
      {"mail@@host", "mail@host"},
      {"a@ b", "a b"},
      {"at the end @", "at the end @"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(expandQuoteHeader(c.pattern, letter), c.expanded) << c.pattern;
}

TEST(QuoteHeaderTest, OneWordAndLongNames) {
  EXPECT_EQ(expandQuoteHeader("[@f|@F]", {"Sysop", "", "", ""}), "[Sysop|]");
  // A name of 128 characters or more is one word.
  const std::string longName = std::string(64, 'a') + " " + std::string(63, 'b');
  // The name has 64 + 1 + 63 = 128 characters, so @f takes all of it, space included, and @F is
  // empty.
  EXPECT_EQ(expandQuoteHeader("@f|@F", {longName, "", "", ""}), longName + "|");
  // One character less and the name splits again, leaving 62 of the 63 b's as the last word.
  const std::string shorter = longName.substr(0, 127);
  EXPECT_EQ(expandQuoteHeader("@F", {shorter, "", "", ""}), std::string(62, 'b'));
}

TEST(QuoteHeaderTest, ExpansionIsCutAt255) {
  const std::string name(200, 'n');
  // The full expansion would be 401 characters, so the cut falls inside the second name and the
  // newline is lost.
  std::string out = expandQuoteHeader("@O@O@N", {name, "", "", ""});
  EXPECT_EQ(out, std::string(255, 'n'));
}

TEST(QuoteHeaderTest, Initials) {
  struct {
    const char* from;
    const char* initials;
  } cases[] = {
      {"Alpha Beta", "AB"}, {"Sysop", "Sy"}, {"Alpha Beta Gamma", "AB"},
      {"X", "X"},           {"", ""},        {"Alpha ", "Al"},
  };
  for (const auto& c : cases) EXPECT_EQ(quoteInitials(c.from), c.initials) << c.from;
}

}  // namespace
