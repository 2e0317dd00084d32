// The version text of the application object.

#include <gtest/gtest.h>

#include "core/MailCore.h"

TEST(MailCoreVersion, WithAndWithoutTheSystemName) {
  EXPECT_EQ(MailCore::versionText(false, "Linux"), "Orvandel/Linux 0.08");
  EXPECT_EQ(MailCore::versionText(true, "Linux"), "Orvandel 0.08");
  // The system name is cut to 20 characters.
  EXPECT_EQ(MailCore::versionText(false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
            "Orvandel/ABCDEFGHIJKLMNOPQRST 0.08");
}
