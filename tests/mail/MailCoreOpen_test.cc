// What the mail core's opens answer when the file is not one the reader can
// open: a FIFO or a device in place of a mail file, a FIFO or a directory in
// place of a packet, a file in place of a message base, nothing at all.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "config/Config.h"
#include "mail/MailCore.h"
#include "tests/support/CoreHome.h"

using namespace orv;

namespace {

using std::string;

TEST(MailCoreOpen, OnlyRegularFilesAreOpenedAsMailFilesAndPackets) {
  CoreHome home;
  ASSERT_EQ(::mkfifo(home.path("pipe.mbox").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(home.path("orvnd/down/PIPE.QWK").c_str(), 0600), 0);
  home.makeDir("orvnd/down/DIR.QWK");
  home.put("plain", "not a base");
  struct {
    const char* what;
    Status status;
    string message;
  } cases[] = {
      {"a device as mail file", home.core().openFile("/dev/zero", true),
       "Could not open file/database (/dev/zero: not a regular file)"},
      {"a FIFO as mail file", home.core().openFile(home.path("pipe.mbox"), true),
       "Could not open file/database (" + home.path("pipe.mbox") + ": not a regular file)"},
      {"a file as message base", home.core().openFile(home.path("plain"), false),
       "Could not open file/database (" + home.path("plain") + ": not a directory)"},
      {"a missing mail file", home.core().openFile(home.path("gone.mbox"), true),
       "Could not open file/database (" + home.path("gone.mbox") + ": No such file or directory)"},
      {"a FIFO as packet", home.core().openPacket("PIPE.QWK"),
       "Could not uncompress packet (" + home.path("orvnd/down/PIPE.QWK") +
           ": not a regular file)"},
      {"a directory as packet", home.core().openPacket("DIR.QWK"),
       "Could not uncompress packet (" + home.path("orvnd/down/DIR.QWK") + ": not a regular file)"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.status.ok()) << c.what;
    EXPECT_EQ(c.status.message(), c.message) << c.what;
  }
  EXPECT_EQ(home.core().areas(), nullptr);
}

}  // namespace
