// orvdump on Blue Wave packets: the shipped sample packet, and a reply
// packet of an earlier run that is shown but left as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Archiver.h"
#include "tests/support/BlueWaveReplyPacket.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Samples.h"
#include "tests/support/TempHome.h"

namespace {

using orvtest::ChildResult;

// Runs orvdump as a child process on Blue Wave packets and compares its tab-separated output with
// literal lines. Each test gets a temporary home with an empty rc file; a test that needs an
// option writes the rc again before it calls run. One test compares a whole area list, one looks
// for chosen letter and body lines, and the last puts a reply packet into the home and checks that
// it is shown and keeps its bytes.
class OrvDumpBlueWave : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp ends the test there, so without zip and unzip the test body never runs.
    if (!orvtest::Archiver::available(orvtest::ArchiveKind::Zip))
      GTEST_SKIP() << "zip and unzip are needed";
    home.writeRc("");
  }
  ChildResult run(std::vector<std::string> args) {
    return orvtest::runOrvdump(home.path(), std::move(args));
  }
  static std::string sample() {
    return std::string(ORV_SOURCE_DIR "/samples/") + orvtest::kSampleBlueWaveName;
  }

  TempHome home;
};

TEST_F(OrvDumpBlueWave, SamplePacketAreas) {
  // The personal area takes place 1 and moves the packet's areas up by one: INTERNET is area 6
  // here but area 5 in the letter test, which runs without the option. Its 4 letters match the sum
  // of the third count over the areas after it, 1 + 1 + 0 + 1 + 1 + 0.
  home.writeRc("PersonalArea: Yes\n");
  ChildResult r = run({"--areas", "packet", sample()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "SERVICE\tBlue Wave\tNorthwind Point BBS\tNils Berg\tJOHN DOE\tJOHNNY\n"
      "AREA\t0\tREPLY\tREPLIES\tLetters written by you\tBlue Wave Replies\t0x06\t0\t0\t0\t0\t0\n"
      "AREA\t1\tPERS\tPERSONAL\tLetters addressed to you\tBlue Wave "
      "Personal\t0x45\t4\t4\t4\t35\t71\n"
      "AREA\t2\t1\tNETMAIL\tFidoNet netmail\tBlue Wave\t0x14\t1\t1\t1\t35\t71\n"
      "AREA\t3\t2\tNW.GENERAL\tGeneral Chat\tBlue Wave\t0x04\t3\t3\t1\t35\t71\n"
      "AREA\t4\t3\tNW.NEWS\tAnnouncements from the sysop\tBlue Wave\t0x44\t1\t1\t0\t35\t71\n"
      "AREA\t5\t4\tNW.HANDLES\tChat under your handle\tBlue Wave\t0x0c\t1\t1\t1\t35\t71\n"
      "AREA\t6\t5\tINTERNET\tInternet e-mail\tBlue Wave\t0x34\t1\t1\t1\t35\t71\n"
      "AREA\t7\t6\tNW.FILES\tNew files\tBlue Wave\t0x00\t0\t0\t0\t35\t71\n");
}

TEST_F(OrvDumpBlueWave, SamplePacketLettersWithAddressesAndCharsets) {
  ChildResult r = run({"--bodies", "packet", sample()});
  ASSERT_EQ(r.status, 0) << r.err;
  const char* expected[] = {
      // The sender's address from the header.
      "LETTER\t1\t0\t1\t12\tNils Berg\tJohn Doe\tYour new point number\t18 Mar 24  23:40:12\t0\t"
      "0x0101\t0x0004\t0\t2:240/50\n",
      // Origin address and FMPT point.
      "LETTER\t2\t0\t2\t301\tGreta Lund\tAll\tIce on the fjord\t16 Mar 24  09:12:00\t0\t0x0000\t"
      "0x0000\t0\t2:240/50.3\n",
      // "Re: " removed from the subject.
      "LETTER\t2\t1\t2\t302\tOlaf Strand\tGreta Lund\tIce on the fjord\t16 Mar 24  18:30:45\t301\t",
      // A CHRS control line, and an Internet area: Latin-1.
      "LETTER\t2\t2\t2\t303\tKarl Fischer\tJohn Doe\tGr\\xfc\\xdfe\t17 Mar 24  "
      "14:02:10\t0\t0x0000\t"
      "0x0004\t1\t\n",
      "LETTER\t5\t0\t5\t4\tanna@example.org\tJohn Doe\tPhotos of the regatta\t17 Mar 24  "
      "20:55:01\t0\t"
      "0x0000\t0x0004\t1\t\n",
      "BODY\t1. Be kind.\\x0a2. Sign your letters.\\x0a3. Keep quotes short.\n",
  };
  // Entries are looked for one by one, so their order is not checked. The entry for letter 302
  // stops after 301, the number of the letter it answers, and leaves the later fields open.
  for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

TEST_F(OrvDumpBlueWave, EarlierRepliesAreShownAndThePacketIsLeftAlone) {
  orvtest::BlueWaveReplyPacket replies;
  replies.base = "NORTHWND";
  auto& reply = replies.reply("NW.GENERAL", "Greta Lund", "Re: Ice on the fjord", "I'll come!\n");
  reply.fileName = "2.001";
  reply.replyTo = 301;
  std::string packet = home.file("orvnd/up/NORTHWND.new");
  home.writeFile("orvnd/up/.keep", "");  // the reply directory (orvdump makes none)
  ChildResult first = run({"--areas", "packet", sample()});
  ASSERT_EQ(first.status, 0) << first.err;
  // Packed after the first run, which therefore has to succeed with no reply packet in place.
  ASSERT_TRUE(orvtest::Archiver::writePacket(orvtest::BlueWaveReplyPacketBuilder(replies).files(),
                                             orvtest::ArchiveKind::Zip, packet)
                  .ok());
  std::string before = home.readFile("orvnd/up/NORTHWND.new");
  ChildResult r = run({"--bodies", "packet", sample()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.out.find("AREA\t0\tREPLY\tREPLIES\tLetters written by you\tBlue Wave Replies\t0x06\t1\t"),
      std::string::npos);
  // The 2 is the place of NW.GENERAL when there is no personal area. A reply keeps its "Re: ",
  // while the packet's letter 302 is shown without it.
  EXPECT_NE(r.out.find("LETTER\t0\t0\t2\t1\tJOHN DOE\tGreta Lund\tRe: Ice on the fjord\t"),
            std::string::npos)
      << r.out.substr(0, 400);
  EXPECT_NE(r.out.find("BODY\tI'll come!\n"), std::string::npos);
  EXPECT_EQ(home.readFile("orvnd/up/NORTHWND.new"), before);
}

}  // namespace
