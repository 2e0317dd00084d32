// Tests of control.dat reading.

#include "drivers/qwk/QwkControl.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

#include <string>

using namespace orv;

namespace {

// A control.dat of the usual shape, with CR LF line ends.
std::string controlDat(const std::string& sysop, const std::string& serial,
                       const std::string& highest, const std::string& conferences) {
  return "My BBS\r\n\r\n555-1234\r\n" + sysop + "\r\n" + serial +
         "\r\n01-02-26,10:00\r\nJoe User\r\n\r\n0\r\n0\r\n" + highest + "\r\n" + conferences;
}

// The title goes only when a comma and some name stand before it, in any case and with or without
// a space between.
TEST(QwkControl, SysopTitleIsCut) {
  const struct {
    const char* line;
    const char* name;
  } cases[] = {
      {"Jane Doe, Sysop", "Jane Doe"},
      {"Jane Doe,SYSOP", "Jane Doe"},
      {"Jane Doe sysop", "Jane Doe sysop"},
      {"Sysop", "Sysop"},
      {"SysOp", "SysOp"},
      {",Sysop", ",Sysop"},
      {"A,Sysop", "A"},
      {"Jane Doe", "Jane Doe"},
  };
  for (const auto& c : cases) EXPECT_EQ(QwkControl::cutSysopTitle(c.line), c.name) << c.line;
}

TEST(QwkControl, ReadsTheFieldsLineByLine) {
  QwkControl c;
  // A highest of 2 means three pairs, so HELLO and NEWS after them are not taken for a conference.
  c.parse(controlDat("Jane Doe, Sysop", "12345,MYBBS", "2",
                     "0\r\nMain Board\r\n7\r\nLocal Chat\r\n12\r\nNetmail\r\nHELLO\r\nNEWS\r\n"));
  EXPECT_EQ(c.bbsName(), "My BBS");
  EXPECT_EQ(c.sysopName(), "Jane Doe");
  EXPECT_EQ(c.bbsId(), "MYBBS");
  EXPECT_EQ(c.userName(), "Joe User");
  ASSERT_EQ(c.conferences().size(), 3u);
  EXPECT_EQ(c.conferences()[0].number, 0);
  EXPECT_EQ(c.conferences()[0].name, "Main Board");
  EXPECT_EQ(c.conferences()[1].number, 7);
  EXPECT_EQ(c.conferences()[2].number, 12);
  EXPECT_EQ(c.conferences()[2].name, "Netmail");
}

// Later commas belong to the identifier, as in "A,B", and a serial without a comma gives an empty
// one.
TEST(QwkControl, IdentifierAfterTheFirstCommaAtMostEight) {
  const struct {
    const char* serial;
    const char* id;
  } cases[] = {
      {"00000,TESTBBS", "TESTBBS"},
      {"1,ABCDEFGHIJK", "ABCDEFGH"},
      {"1,A,B", "A,B"},
      {"99999", ""},
  };
  for (const auto& k : cases) {
    QwkControl c;
    c.parse(controlDat("S", k.serial, "0", "0\r\nMain\r\n"));
    EXPECT_EQ(c.bbsId(), k.id) << k.serial;
  }
}

TEST(QwkControl, ShortOrOddFilesDoNotShiftLines) {
  QwkControl c;
  // The conference count promises more than the file holds.
  c.parse(controlDat("S", "1,ID", "65535", "1\nFirst\n2\n"));
  // Reading stops at the end of the file; conference 2 has a number but no name line and is kept
  // with an empty name.
  ASSERT_EQ(c.conferences().size(), 2u);
  EXPECT_EQ(c.conferences()[1].number, 2);
  EXPECT_EQ(c.conferences()[1].name, "");

  // A line longer than 127 characters is cut; the next line stays the next.
  QwkControl longName;
  longName.parse(std::string(300, 'N') + "\n\n\nSysop Name\n1,ID\n\nJoe\n\n0\n0\n0\n5\nFive\n");
  EXPECT_EQ(longName.bbsName(), std::string(127, 'N'));
  EXPECT_EQ(longName.sysopName(), "Sysop Name");
  EXPECT_EQ(longName.userName(), "Joe");
  ASSERT_EQ(longName.conferences().size(), 1u);
  EXPECT_EQ(longName.conferences()[0].name, "Five");

  QwkControl empty;
  empty.parse("Only a name\r\n");
  EXPECT_EQ(empty.bbsName(), "Only a name");
  EXPECT_TRUE(empty.conferences().empty());
  EXPECT_EQ(empty.bbsId(), "");

  QwkControl negative;
  // -1 plus one is zero conferences, so the pair that follows is ignored.
  negative.parse(controlDat("S", "1,ID", "-1", "0\r\nMain\r\n"));
  EXPECT_TRUE(negative.conferences().empty());
}

TEST(QwkControl, PacketDatesAsWritersGiveThem) {
  // The time read, as local time "YYYY-MM-DD HH:MM:SS"; "" for none.
  auto shown = [](const std::string& line) {
    std::optional<std::time_t> t = QwkControl::parsePacketDate(line);
    if (!t) return std::string();
    std::tm local{};
    // The time goes back through the same local zone it was read in, so the result does not depend
    // on the machine's zone.
    localtime_r(&*t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(buf);
  };
  // Two-digit years fall in either century, 24 as 2024 and 99 as 1999. A missing time means
  // midnight and missing seconds mean zero; mixed separators or a month 13 give no time.
  const struct {
    const char* line;
    const char* time;
  } cases[] = {
      {"12-21-2026,01:46:27", "2026-12-21 01:46:27"},
      {"12/21/2026,01:40", "2026-12-21 01:40:00"},
      {"01-15-24,12:00:00", "2024-01-15 12:00:00"},
      {"06/29/99", "1999-06-29 00:00:00"},
      {"12-21/2026", ""},
      {"13-01-2026", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.line), c.time) << c.line;
}

}  // namespace
