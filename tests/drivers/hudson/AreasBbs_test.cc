// Tests of the areas.bbs line rule.

#include "drivers/hudson/AreasBbs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

using namespace orv;

// A line counts when it starts, after blanks, with a board number from 1 to 200. The next word is
// the name, "unavailable" stands in for a missing one, and further words are ignored. An overlong
// name is cut, not refused.
TEST(AreasBbs, LineRule) {
  static const struct {
    const char* line;
    bool taken;
    int board;
    const char* name;
  } cases[] = {
      {"12 LOCAL_CHAT", true, 12, "LOCAL_CHAT"},
      {"12", true, 12, "unavailable"},
      {"  7   NETMAIL  2:240/1 2:240/2", true, 7, "NETMAIL"},
      {"200 LAST", true, 200, "LAST"},
      {"1 "
       "AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDDDEEEEEEEEEEFF",
       true, 1, "AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDDDEEEEEEEEE"},
      {";12 COMMENTED", false, 0, ""},
      {"", false, 0, ""},
      {"   ", false, 0, ""},
      {"My BBS ! The Sysop", false, 0, ""},
      {"300 TOO_HIGH", false, 0, ""},
      {"0 ZERO", false, 0, ""},
      {"-4 NEGATIVE", false, 0, ""},
  };
  for (const auto& c : cases) {
    // Starting values that no line can give, so an entry that was left unfilled cannot pass as a
    // parsed one.
    AreasBbsEntry e{-1, "?"};
    EXPECT_EQ(parseAreasBbsLine(c.line, e), c.taken) << c.line;
    if (!c.taken) continue;
    EXPECT_EQ(e.board, c.board) << c.line;
    EXPECT_EQ(e.name, c.name) << c.line;
  }
}

TEST(AreasBbs, FileKeepsTheFirstLineOfEachBoard) {
  TempDir dir;
  const std::string path = dir.write(
      "areas.bbs",
      "Origin line of the board\r\n;1 OLD\r\n1 GENERAL\r\n2\r\n1 AGAIN\r\n300 FAR\r\n3 LAST");
  std::vector<AreasBbsEntry> got;
  ASSERT_TRUE(readAreasBbs(path, got));
  // Of seven lines three remain: the second line for board 1, the board 300, the comment and the
  // origin line are dropped. The last line counts although no line end follows it.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].board, 1);
  EXPECT_EQ(got[0].name, "GENERAL");
  EXPECT_EQ(got[1].board, 2);
  EXPECT_EQ(got[1].name, "unavailable");
  EXPECT_EQ(got[2].name, "LAST");
  std::vector<AreasBbsEntry> none;
  EXPECT_FALSE(readAreasBbs("/nonexistent/areas.bbs", none));
}
