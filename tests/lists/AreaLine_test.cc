// Orvandel - tests/lists/AreaLine_test.cc

#include "lists/AreaLine.h"

#include <gtest/gtest.h>

#include "core/MailFlags.h"
#include "core/Utf8.h"

using namespace orv;

// Checks the text of an area list row, the type shown for an area and the packet name in the info
// title. A row has fixed columns for number and counts, and the title takes what is left: of 74
// columns, 9 go to the number part, 8 and 11 to two counts, which leaves 46. The personal count
// takes another 11 and leaves 35. Titles in UTF-8 are measured by display width, not by bytes.
TEST(AreaLineTest, RowAtEightyColumns) {
  // 74 characters: number in 1-6, description from 9, the counts after it.
  std::string line = areaLine(74, false, "12", "General chat", 51, 3, 0);
  ASSERT_EQ(line.size(), 74u);
  EXPECT_EQ(line.substr(0, 9), "     12  ");
  EXPECT_EQ(line.substr(9, 46), "General chat" + std::string(34, ' '));
  EXPECT_EQ(line.substr(55, 8), "     51 ");
  EXPECT_EQ(line.substr(63, 11), "       3   ");

  EXPECT_EQ(areaTitleWidth(74, false), 46);
  EXPECT_EQ(areaTitleWidth(74, true), 35);

  std::string personal = areaLine(74, true, "PERS", std::string(50, 'x'), 9, 9, 9);
  ASSERT_EQ(personal.size(), 74u);
  EXPECT_EQ(personal.substr(1, 6), "  PERS");
  // The title is cut at 35 characters, so the three counts keep their places.
  EXPECT_EQ(personal.substr(9, 35), std::string(35, 'x'));
  EXPECT_EQ(personal.substr(44, 8), "      9 ");
  EXPECT_EQ(personal.substr(52, 11), "       9   ");
  EXPECT_EQ(personal.substr(63, 11), "       9   ");
}

TEST(AreaLineTest, Utf8TitleTakesItsColumnByWidth) {
  std::string title;
  for (int i = 0; i < 30; ++i) title += "\xE6\x97\xA5";  // 60 columns
  std::string line = areaLine(74, false, "12", title, 51, 3, 0, true);
  EXPECT_EQ(utf8Columns(line), 74);
  // 23 characters of two columns fill the 46 title columns exactly. Each is three bytes long, so
  // the counts begin at byte 9 + 69, not at byte 55.
  EXPECT_EQ(line.substr(0, 9 + 23 * 3), "     12  " + title.substr(0, 23 * 3));
  EXPECT_EQ(line.substr(9 + 23 * 3, 8), "     51 ") << "the counts stay in their columns";
}

TEST(AreaLineTest, EmptyCountsShowADot) {
  std::string line = areaLine(74, true, "1", "Empty", 0, 0, 0);
  ASSERT_EQ(line.size(), 74u);
  EXPECT_EQ(line.substr(44, 8), "      . ");
  EXPECT_EQ(line.substr(52, 11), "       .   ");
  EXPECT_EQ(line.substr(63, 11), "       .   ");
}

TEST(AreaLineTest, LongNumberIsCutToItsColumn) {
  std::string line = areaLine(74, false, "123456789", "T", 1, 1, 0);
  EXPECT_EQ(line.size(), 74u);
  // The first six digits are kept, not the last six.
  EXPECT_EQ(line.substr(1, 6), "123456");
}

// Netmail and internet together make "Email", either one alone "Netmail" or "News". A reply or
// personal area shows the bare packet type, even with the netmail flag set.
TEST(AreaLineTest, TypeTextByFlags) {
  struct {
    unsigned flags;
    const char* type;
  } cases[] = {
      {0, "QWK Echo"},
      {AREA_ACTIVE, "QWK Echo"},
      {AREA_NETMAIL, "QWK Netmail"},
      {AREA_INTERNET, "QWK News"},
      {AREA_INTERNET | AREA_NETMAIL, "QWK Email"},
      {AREA_REPLY | AREA_NETMAIL, "QWK"},
      {AREA_PERSONAL | AREA_READONLY, "QWK"},
  };
  for (const auto& c : cases) EXPECT_EQ(areaTypeText("QWK", c.flags), c.type) << c.flags;
}

// At width 74 the name may take 53 characters. At width 10 no room is left, and even a name of
// five characters gives an empty string.
TEST(AreaLineTest, InfoTitleNameFitsTheBox) {
  EXPECT_EQ(infoPacketName("HARBOUR.QWK", 74), "HARBOUR.QWK");
  EXPECT_EQ(infoPacketName(std::string(60, 'p'), 74), std::string(53, 'p'));
  EXPECT_EQ(infoPacketName("X.QWK", 10), "");
}
