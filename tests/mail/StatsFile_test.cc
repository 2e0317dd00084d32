// The packet statistics file.

#include "mail/StatsFile.h"

#include <gtest/gtest.h>

#include <string>

#include "core/FileUtil.h"
#include "platform/Entries.h"
#include "tests/support/CoreHome.h"

using namespace orv;

namespace {

// A record keyed by the time alone, as every record was before packets were
// told apart by name; with a name, a record of the packet of that name.
std::string record(uint32_t key, uint32_t total, uint32_t unread, const char* name = nullptr) {
  std::string r(20, '\0');
  const uint32_t hash = name ? StatsFile::nameHash(name) : 0;
  for (int i = 0; i < 4; ++i) {
    r[i] = static_cast<char>((key >> (8 * i)) & 0xFF);
    r[4 + i] = static_cast<char>((total >> (8 * i)) & 0xFF);
    r[8 + i] = static_cast<char>((unread >> (8 * i)) & 0xFF);
    r[12 + i] = static_cast<char>((hash >> (8 * i)) & 0xFF);
  }
  if (name) r.replace(16, 4, "OVN1");
  return r;
}

TEST(StatsFile, KeepsTheRecordsOfPacketsThatStillExist) {
  CoreHome home;
  // Packets of the packet directory, keyed by their times.
  home.put("orvnd/down/A.QWK", "a");
  home.put("orvnd/down/B.QWK", "b");
  setFileTime(home.path("orvnd/down/A.QWK"), 1000);
  setFileTime(home.path("orvnd/down/B.QWK"), 2000);
  // 3000 is a packet that was deleted; the trailing bytes are no record.
  home.put("orvnd/stats", record(1000, 40, 3) + record(3000, 5, 5) + record(2000, 7, 1) + "xyz");
  {
    StatsFile stats(home.core());
    int total = -1, unread = -1;
    EXPECT_TRUE(stats.lookup("A.QWK", 1000, total, unread));
    EXPECT_EQ(total, 40);
    EXPECT_EQ(unread, 3);
    EXPECT_FALSE(stats.lookup("C.QWK", 4000, total, unread));
    stats.update("A.QWK", 1000, 41, 2);
    stats.update("E.QWK", 5000, 9, 9);  // a packet opened in this run
  }
  // The record of B (time alone) stays for the packet that still has that
  // time; the one A took over is named after it now.
  EXPECT_EQ(home.read("orvnd/stats"),
            record(1000, 41, 2, "A.QWK") + record(2000, 7, 1) + record(5000, 9, 9, "E.QWK"));
}

TEST(StatsFile, PacketsOfTheSameTimeKeepTheirOwnCounts) {
  CoreHome home;
  home.put("orvnd/down/A.QWK", "a");
  home.put("orvnd/down/B.QWK", "b");
  setFileTime(home.path("orvnd/down/A.QWK"), 1000);
  setFileTime(home.path("orvnd/down/B.QWK"), 1000);
  // An old record of time 1000 alone: the first packet asking takes it.
  home.put("orvnd/stats", record(1000, 40, 3));
  {
    StatsFile stats(home.core());
    int total = -1, unread = -1;
    EXPECT_TRUE(stats.lookup("A.QWK", 1000, total, unread));
    EXPECT_EQ(total, 40);
    EXPECT_FALSE(stats.lookup("B.QWK", 1000, total, unread));
    stats.update("B.QWK", 1000, 7, 1);
    stats.update("A.QWK", 1000, 40, 2);
  }
  {
    StatsFile stats(home.core());
    int total = -1, unread = -1;
    EXPECT_TRUE(stats.lookup("B.QWK", 1000, total, unread));
    EXPECT_EQ(total, 7);
    EXPECT_EQ(unread, 1);
    EXPECT_TRUE(stats.lookup("A.QWK", 1000, total, unread));
    EXPECT_EQ(total, 40);
    EXPECT_EQ(unread, 2);
  }
  EXPECT_EQ(home.read("orvnd/stats"), record(1000, 40, 2, "A.QWK") + record(1000, 7, 1, "B.QWK"));
}

TEST(StatsFile, NoRecordsLeaveTheFileAlone) {
  CoreHome home;
  { StatsFile stats(home.core()); }
  EXPECT_FALSE(platform::isRegularEntry(home.path("orvnd/stats")));
  home.put("orvnd/stats", "short");
  { StatsFile stats(home.core()); }
  EXPECT_EQ(home.read("orvnd/stats"), "short");
}

TEST(StatsFile, KeyIsTheTimeCutTo32Bits) {
  EXPECT_EQ(StatsFile::keyOf(0x123456789LL), 0x23456789u);
}

}  // namespace
