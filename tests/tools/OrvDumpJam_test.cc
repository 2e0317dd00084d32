// orvdump on a directory of JAM bases: the areas, letters and texts as the
// reader sees them, in the line format of the other services, and nothing of
// the base written (no lastread record either).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/JamArea.h"
#include "tests/support/TempHome.h"

namespace {

using orvtest::ChildResult;
using orvtest::JamArea;

// Builds two small JAM areas in a temporary home, runs orvdump on their directory and looks for
// the expected lines in its output. The first area holds a read and a deleted message, the second
// a private netmail. The directory's contents are gathered before and after the run and must be
// equal.
TEST(OrvDumpJam, ADirectoryOfBases) {
  TempHome home;
  const std::string dir = home.file("jam");
  orvtest::makeDirs(dir);
  JamArea general;
  JamArea::Message& m = general.message("Alice", "John Doe", "Re: Tea", "Who wants tea?\n");
  m.msgid = "2:240/7 11111111";
  m.origin = "2:240/7";
  general.message("Bob", "All", "Gone", "x\n").attribute |= orvtest::kJamDeleted;
  // This record makes Alice's message a read one: the second count of general is 0 and the
  // letter's status is 0x0005, while Carol's unread netmail has count 1 and 0x0004.
  general.lastRead = {{"John Doe", 1, 1}};
  JamArea netmail;
  JamArea::Message& n = netmail.message("Carol", "John Doe", "Hi", "A netmail.\n");
  n.attribute = orvtest::kJamTypeNet | orvtest::kJamPrivate;
  n.origin = "1:105/42";
  // The point is split off in the printed text: 2:240/1.5 gives 2:240/1 in the INTL line and 5 in
  // the TOPT line.
  n.destination = "2:240/1.5";
  ASSERT_TRUE(orvtest::JamAreaBuilder(general).files("general").writeTo(dir));
  ASSERT_TRUE(orvtest::JamAreaBuilder(netmail).files("netmail").writeTo(dir));
  // No Address: the areas are read only.
  home.writeRc("UserName: John Doe\nPersonalArea: Yes\n");
  // Taken after both areas are written and joined in name order, so that a byte changed by the run
  // makes the two strings differ.
  std::string before;
  for (const std::string& name : orvtest::sortedNames(dir))
    before += orvtest::readWhole(dir + "/" + name);

  ChildResult r = orvtest::runOrvdump(home.path(), {"--bodies", "jam", dir});
  ASSERT_EQ(r.status, 0) << r.err;
  const char* expected[] = {
      "SERVICE\tJAM\tJAM Message Base\tJohn Doe\tJohn Doe\tJohn Doe\n",
      "AREA\t0\tREPLY\tREPLIES\tLetters written by you\tJAM Replies\t0x06\t0\t0\t0\t0\t0\n",
      "AREA\t1\tPERS\tPERSONAL\tLetters addressed to you\tJAM Personal\t0x45\t2\t1\t2\t35\t71\n",
      "AREA\t2\t1\tgeneral\tgeneral\tJAM\t0x44\t1\t0\t1\t35\t71\n",
      "LETTER\t2\t0\t2\t1\tAlice\tJohn Doe\tTea\t15 Jan 24  12:00:00\t0\t0x0000\t0x0005\t0\t"
      "2:240/7\n",
      "BODY\t\\x01MSGID: 2:240/7 11111111\\x0aWho wants tea?\n",
      "AREA\t3\t2\tnetmail\tnetmail\tJAM\t0x54\t1\t1\t1\t35\t71\n",
      "LETTER\t3\t0\t3\t1\tCarol\tJohn Doe\tHi\t15 Jan 24  12:00:00\t0\t0x0001\t0x0004\t0\t"
      "1:105/42\n",
      "BODY\t\\x01INTL 2:240/1 1:105/42\\x0a\\x01TOPT 5\\x0aA netmail.\n",
  };
  for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
  EXPECT_EQ(r.out.find("Gone"), std::string::npos) << "the deleted message is passed over";

  std::string after;
  for (const std::string& name : orvtest::sortedNames(dir))
    after += orvtest::readWhole(dir + "/" + name);
  EXPECT_EQ(after, before);
}

}  // namespace
