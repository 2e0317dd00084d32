// Tests of the option slot table.

#include "config/Config.h"
#include "config/Options.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(ConfigSlots, KeysFollowTheOptionTable) {
  EXPECT_STREQ(Config::keyName(0), "");
  EXPECT_STREQ(Config::keyName(8), "home");
  EXPECT_STREQ(Config::keyName(SLOT_SORT_LETTERS_BY), "SortLettersBy");
  EXPECT_STREQ(Config::keyName(SLOT_FIRST_COLOR), "MainBorder");
  EXPECT_STREQ(Config::keyName(147), "Shadow");
  EXPECT_STREQ(Config::keyName(148), "UnpackLimit");
  EXPECT_STREQ(Config::keyName(149), "");
}

TEST(ConfigSlots, YesMeansAFirstLetterY) {
  Options o;
  o.set(SLOT_PERSONAL_AREA, "Yep");
  EXPECT_TRUE(o.personalArea);
  o.set(SLOT_PERSONAL_AREA, "true");
  EXPECT_FALSE(o.personalArea);
  Config c;
  c.set(200, "x");
  EXPECT_EQ(c.get(200), nullptr);
}
