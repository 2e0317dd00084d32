// The moment of a letter's date text, in the forms the drivers give.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <ctime>

#include "core/LetterDate.h"
#include "tests/support/ScopedEnv.h"

using namespace orv;

namespace {

int64_t at(int days, int h, int m, int s = 0) { return days * 86400LL + h * 3600 + m * 60 + s; }

TEST(LetterDate, TheFormsOfTheDrivers) {
  // 2024-03-12 is day 19794 from 1970-01-01.
  struct Case {
    const char* text;
    int64_t seconds;
  } cases[] = {
      {"03-12-24 21:47", at(19794, 21, 47)},                      // QWK
      {"03-12-24  21:47", at(19794, 21, 47)},                     // Hudson
      {"12 Mar 24  21:47:05", at(19794, 21, 47, 5)},              // Blue Wave
      {"Tue, 12 Mar 2024 21:47:05 +0000", at(19794, 21, 47, 5)},  // mail
      {"Tue, 12 Mar 2024 22:47:05 +0100", at(19794, 21, 47, 5)},  // its zone counts
      {"12 Mar 2024 21:47 -0130", at(19794, 23, 17)},
      {"Mar 12, 2024   21:47:05", at(19794, 21, 47, 5)},  // Demo replies
      {"March 12, 2024", at(19794, 0, 0)},                // Demo letters
      {"01-01-70 00:00", 0},
      {"12-31-69 23:59", at(36524, 23, 59)},  // 2069: two digits below 70
      {"06-15-95 08:00", at(9296, 8, 0)},     // 1995
  };
  for (const Case& c : cases) {
    int64_t seconds = -1;
    EXPECT_TRUE(letterDateValue(c.text, &seconds)) << c.text;
    EXPECT_EQ(seconds, c.seconds) << c.text;
  }
}

TEST(LetterDate, TextsWithoutADate) {
  for (const char* text : {"", "unknown", "13-40-24 10:00", "Mar 2024", "12 Foo 2024", "--"}) {
    int64_t seconds = 7;
    EXPECT_FALSE(letterDateValue(text, &seconds)) << text;
  }
}

}  // namespace

namespace {

// The viewer's date: one form for every driver's text, in local time where
// the text names its zone (here one hour east of UTC).
TEST(LetterDate, ShownInOneFormAndLocalTime) {
  orvtest::ScopedEnv env;
  env.set("TZ", "CET-1");
  ::tzset();
  const std::string iso = "%Y-%m-%d %H:%M";
  struct Case {
    const char* text;
    const std::string* format;
    const char* want;
  } cases[] = {
      // No format: a packet's date as written, a mail date in local time.
      {"03-12-24 21:47", nullptr, "03-12-24 21:47"},
      {"12 Mar 24  21:47:05", nullptr, "12 Mar 24  21:47:05"},
      {"Tue, 12 Mar 2024 21:47:05 +0000", nullptr, "03-12-24 22:47"},
      {"Tue, 12 Mar 2024 23:47:05 -0100 (XYZ)", nullptr, "03-13-24 01:47"},
      {"12 Mar 2024 20:47:05 GMT", nullptr, "03-12-24 21:47"},
      // A format: every date in it, those without a zone as written.
      {"03-12-24 21:47", &iso, "2024-03-12 21:47"},
      {"12 Mar 24  21:47:05", &iso, "2024-03-12 21:47"},
      {"Tue, 12 Mar 2024 21:47:05 +0000", &iso, "2024-03-12 22:47"},
      // What names no date stays as it is.
      {"sometime next week", &iso, "sometime next week"},
      {"", nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shownLetterDate(c.text, c.format), c.want) << c.text;
  const std::string empty;
  EXPECT_EQ(shownLetterDate("03-12-24 21:47", &empty), "03-12-24 21:47") << "an empty format";
  env.set("TZ", std::nullopt);
  ::tzset();
}

}  // namespace
