// The version text of the application object.

#include <gtest/gtest.h>

#include "core/Version.h"

using namespace orv;

TEST(MailCoreVersion, WithAndWithoutTheSystemName) {
  EXPECT_EQ(versionText(false, "Linux"), "Orvandel/Linux 0.08");
  EXPECT_EQ(versionText(true, "Linux"), "Orvandel 0.08");
  // The system name is cut to 20 characters.
  EXPECT_EQ(versionText(false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "Orvandel/ABCDEFGHIJKLMNOPQRST 0.08");
}
