// Orvandel - tests/lists/PacketLine_test.cc

#include "lists/PacketLine.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace orv;

namespace {

// A local time as a time value.
std::time_t localTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  // A negative value leaves it to mktime to find out whether daylight saving time applies on that
  // date.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

}  // namespace

TEST(PacketLineTest, ColumnsOfAPacketRow) {
  // Built from local time fields, so the date text expected below does not depend on the time zone
  // of the machine.
  std::time_t when = localTime(2024, 3, 5, 9, 7);
  std::string line = packetLine("HARBOUR.QWK", when, 12345, PacketCounts{3, 51});
  ASSERT_EQ(line.size(), 62u);
  EXPECT_EQ(line.substr(0, 10), "  HARBOUR ");
  EXPECT_EQ(line.substr(10, 8), ".QWK    ");
  EXPECT_EQ(line.substr(18, 17), "05 Mar 2024 09:07");
  EXPECT_EQ(line.substr(35, 14), "     12345    ");
  EXPECT_EQ(line.substr(49, 13), "    3    51  ");
}

// An 8.3 name keeps its two columns; any other name is written whole in
// the name columns before a blank, or cut with the mark "\xAF" when it is longer.
TEST(PacketLineTest, NamesAndMissingCounts) {
  // The last of the name columns stays blank. The 27 characters of "a-very-long-packet-name.qwk"
  // just fit into 28 columns; in 16 they are cut to 14, followed by the mark and the blank.
  struct {
    const char* name;
    int columns;
    const char* shown;  // the name columns
  } cases[] = {
      {"A.B", 16, "A       .B      "},
      {"NOEXT", 16, "NOEXT           "},
      {"LONGNAME1.QWK", 16, "LONGNAME1.QWK   "},
      {"x.tar.gz", 16, "x.tar.gz        "},
      {"ANSI_DEMO.QWK", 16, "ANSI_DEMO.QWK   "},
      {"a-very-long-packet-name.qwk", 16, "a-very-long-pa\xAF "},
      {"a-very-long-packet-name.qwk", 28, "a-very-long-packet-name.qwk "},
      {"HARBOUR.QWK", 20, "HARBOUR .QWK        "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line = packetLine(c.name, 0, 1, std::nullopt, c.columns);
    ASSERT_EQ(line.size(), 46u + c.columns);
    EXPECT_EQ(line.substr(2, c.columns), c.shown);
    // Without counts their 13 columns are blank, not zero. They start at 33 plus the name columns,
    // which is 49 for the usual 16.
    EXPECT_EQ(line.substr(33 + c.columns), std::string(13, ' '));
  }
}

// The system name is the file name without its extension, in capitals and cut to 8 characters, so
// "averylongname.inf" shows as "AVERYLON". The text beside it always starts at column 13.
TEST(PacketLineTest, ReplyManagerRow) {
  std::string line = replyMgrLine(true, "harbour.inf", "Harbour Lights BBS");
  ASSERT_EQ(line.size(), 62u);
  EXPECT_EQ(line.substr(0, 13), "~ HARBOUR    ");
  EXPECT_EQ(line.substr(13, 18), "Harbour Lights BBS");
  EXPECT_EQ(line.back(), ' ');
  EXPECT_EQ(replyMgrLine(false, "averylongname.inf", std::string(60, 'b')).substr(0, 13),
            "  AVERYLON   ");
  EXPECT_EQ(systemOf("mybbs.inf"), "MYBBS");
}
