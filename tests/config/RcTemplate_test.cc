// The rc file written for a new user, byte for byte.

#include "config/RcTemplate.h"

#include <gtest/gtest.h>

#include "tests/support/FileChecks.h"

using namespace orv;

TEST(RcTemplate, MatchesTheReferenceFileExactly) {
  std::string expected = orvtest::readWhole(ORV_SOURCE_DIR "/tests/config/data/orvnd.rc.template");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(rcTemplate(), expected);
}
