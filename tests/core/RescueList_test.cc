// The list of the rescue folder: written and read back, and what a damaged
// or hostile list gives.

#include "core/RescueList.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

namespace {

// Two records go through one list, so the end of the first must not leak into the second. The
// second sets just two fields, and the others have to come back as their defaults: Cp437 and an
// empty address.
TEST(RescueList, RecordsComeBackAsTheyWereWritten) {
  RescuedReply a;
  a.replyPacket = "MYBBS.rep";
  a.areaNumber = "12";
  a.areaName = "General Chat";
  a.from = "ALICE SMITH";
  a.to = "JOHN DOE";
  a.subject = "Re: two\nlines";  // a line end cannot end the value early
  a.replyTo = 77;
  a.attributes = 2;
  a.address = "2:250/1.3";
  a.coding = TextCoding::Utf8;
  a.textFile = "R0001.txt";
  RescuedReply b;
  b.replyPacket = "BASE.new";
  b.textFile = "R0002.txt";
  std::vector<RescuedReply> back = parseRescueList(formatRescueList({a, b}));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].replyPacket, "MYBBS.rep");
  EXPECT_EQ(back[0].areaNumber, "12");
  EXPECT_EQ(back[0].areaName, "General Chat");
  EXPECT_EQ(back[0].from, "ALICE SMITH");
  EXPECT_EQ(back[0].to, "JOHN DOE");
  // The line end was turned into a blank on writing, since the list holds one value to a line.
  EXPECT_EQ(back[0].subject, "Re: two lines");
  EXPECT_EQ(back[0].replyTo, 77);
  EXPECT_EQ(back[0].attributes, 2u);
  EXPECT_EQ(back[0].address, "2:250/1.3");
  EXPECT_TRUE(back[0].coding == TextCoding::Utf8);
  EXPECT_TRUE(back[1].coding == TextCoding::Cp437);
  EXPECT_EQ(back[0].textFile, "R0001.txt");
  EXPECT_EQ(back[1].replyPacket, "BASE.new");
  EXPECT_EQ(back[1].address, "");
}

// A record counts once it has a reply packet, an acceptable text name and its closing "end". A new
// "reply" line before that drops the unfinished record and starts afresh, so A.rep is lost and
// B.rep gives the count of 1. Bad numbers do not cost the record: it is kept without them.
TEST(RescueList, DamagedRecordsAreDropped) {
  struct {
    const char* what;
    std::string text;
    size_t count;
  } cases[] = {
      {"whole", "reply A.rep\r\ntext R1.txt\r\nend\r\n", 1},
      {"cut before its end", "reply A.rep\ntext R1.txt\n", 0},
      {"no reply packet", "reply\ntext R1.txt\nend\n", 0},
      {"no text", "reply A.rep\nend\n", 0},
      {"a path for its text", "reply A.rep\ntext ../../.ssh/id\nend\n", 0},
      {"a hidden text name", "reply A.rep\ntext R.txt\nend\n", 0},
      {"keys outside a record", "text R1.txt\nend\nfrom X\n", 0},
      {"a new record before the end", "reply A.rep\nreply B.rep\ntext R2.txt\nend\n", 1},
      {"bad numbers", "reply A.rep\nreplyto -5\nattributes 99999999999\ntext R1.txt\nend\n", 1},
      {"a number past an int", "reply A.rep\nreplyto 9999999999\ntext R1.txt\nend\n", 1},
  };
  for (const auto& c : cases) {
    std::vector<RescuedReply> got = parseRescueList(c.text);
    EXPECT_EQ(got.size(), c.count) << c.what;
    // The count alone would not show what a kept record holds. The text name must be a plain one,
    // and replyTo must not be negative, neither from "-5" nor from 9999999999, which is beyond a
    // 32-bit int and could wrap.
    for (const RescuedReply& r : got) {
      EXPECT_TRUE(isRescueTextName(r.textFile)) << c.what;
      EXPECT_GE(r.replyTo, 0) << c.what;
    }
  }
}

}  // namespace
