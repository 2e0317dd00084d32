// orvdump on QWK packets: packets written by other software, the shipped
// sample, a packet that carries a status file, and an earlier reply packet;
// none of the files is changed by looking at it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Archiver.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/Samples.h"
#include "tests/support/TempHome.h"
#include "tests/support/XtiFile.h"

namespace {

using orvtest::ChildResult;

// Runs orvdump on QWK packets and compares its tab-separated output with literal lines. Some
// packets come from a directory outside the source tree, and their tests are skipped when the
// files are not there; others are the shipped sample and one built in the test. A fixture gives
// each test a temporary home with an empty rc file. Where a packet must stay untouched, the test
// sets an old modification time first and compares bytes and time after the run.
const std::string kRealData = ORV_SOURCE_DIR "/../shared/realdata";

class OrvDumpQwk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!orvtest::Archiver::available(orvtest::ArchiveKind::Zip))
      GTEST_SKIP() << "zip and unzip are needed";
    home.writeRc("");
  }
  ChildResult run(std::vector<std::string> args) {
    return orvtest::runOrvdump(home.path(), std::move(args));
  }
  // One file stands for the whole set: the tests that use VISION3.QWK and VISION3.REP rely on this
  // check too. An empty file counts as no data.
  static bool haveRealData() { return orvtest::sizeOf(kRealData + "/TESTBBS.QWK") > 0; }

  TempHome home;
};

TEST_F(OrvDumpQwk, PacketsOfOtherSoftware) {
  if (!haveRealData()) GTEST_SKIP() << "no " << kRealData;
  ChildResult r = run({"--bodies", "packet", kRealData + "/TESTBBS.QWK"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The packet came with headers.dat: its BBS takes fields of 71 characters.
  EXPECT_EQ(r.out,
            "SERVICE\tQWK\tAnother Fine ViSiON/3 BBS\tfelonius\tfelonius\tfelonius\n"
            "AREA\t0\tREPLY\tREPLIES\tLetters written by you\tQWK Replies\t0x06\t0\t0\t0\t0\t0\n"
            "AREA\t1\t1\tGeneral Discussion\tGeneral Discussion\tQWK\t0x04\t1\t1\t0\t71\t71\n"
            "LETTER\t1\t0\t1\t4\tFelonius\tAll\tThis is a very long subject!!!\t07-01-26 02:44\t0\t"
            "0x0000\t0x0000\t0\t\n"
            "BODY\tDid this long subject line come through?\n"
            "AREA\t2\t0\tPrivate Mail\tPrivate Mail\tQWK\t0x00\t0\t0\t0\t71\t71\n");

  // The rc file is still empty, yet this output has a personal area. The letter to TestUser is
  // printed twice, in area 1 and in area 3, both times with 3 as the area it belongs to. The user
  // is testuser in the packet, so the case of the name does not matter. The field lengths are the
  // 25 characters of a plain QWK header.
  r = run({"--bodies", "packet", kRealData + "/VISION3.QWK"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "SERVICE\tQWK\tViSiON/3 BBS\tSysOp\ttestuser\ttestuser\n"
      "AREA\t0\tREPLY\tREPLIES\tLetters written by you\tQWK Replies\t0x06\t0\t0\t0\t0\t0\n"
      "AREA\t1\tPERS\tPERSONAL\tLetters addressed to you\tQWK Personal\t0x45\t1\t1\t0\t25\t25\n"
      "LETTER\t1\t0\t3\t1\tSysOp\tTestUser\tWelcome\t03-05-26 10:00\t0\t0x0000\t0x0000\t0\t\n"
      "BODY\tWelcome to ViSiON/3.\\x0aEnjoy your stay.\n"
      "AREA\t2\t0\tEmail\tEmail\tQWK\t0x00\t0\t0\t0\t25\t25\n"
      "AREA\t3\t1\tGeneral\tGeneral\tQWK\t0x04\t2\t2\t0\t25\t25\n"
      "LETTER\t3\t0\t3\t1\tSysOp\tTestUser\tWelcome\t03-05-26 10:00\t0\t0x0000\t0x0000\t0\t\n"
      "BODY\tWelcome to ViSiON/3.\\x0aEnjoy your stay.\n"
      "LETTER\t3\t1\t3\t2\tAlice\tAll\tHello world\t03-05-26 11:00\t0\t0x0000\t0x0000\t0\t\n"
      "BODY\tFirst post!\n");
}

// The long fields and the decoded UTF-8 text, in the same line format; the
// kludge lines are the control lines of the text.
TEST_F(OrvDumpQwk, LongFieldsAndUtf8Text) {
  // This test needs another file than the one haveRealData looks at, so it makes its own check.
  if (orvtest::sizeOf(kRealData + "/ENIGMA.QWK") <= 0) GTEST_SKIP() << "no " << kRealData;
  ChildResult r = run({"--bodies", "packet", kRealData + "/ENIGMA.QWK"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The sender has 34 characters, more than the 25 of a plain QWK header field, and must come out
  // uncut. The 2 near the end of the line is the coding for UTF-8.
  EXPECT_NE(
      r.out.find("LETTER\t4\t1\t4\t6\tJ\\xc3\\xbcrgen M\\xc3\\xbcller-L\\xc3\\xbcdenscheidt "
                 "\\xe2\\x9c\\x93 Sysop\tAll\tGr\\xc3\\xbc\\xc3\\x9f"
                 "e aus K\\xc3\\xb6ln "
                 "\\xe2\\x80\\x94 ein sehr langer Betreff \\xe2\\x9c\\x93\t12-21-26 01:46\t0\t"
                 "0x0000\t0x0000\t2\t\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\\x01@TZ: 1000\\x0a"
                       "Body in UTF-8: Gr\\xc3\\xbc\\xc3\\x9f"
                       "e "),
            std::string::npos)
      << r.out;
}

TEST_F(OrvDumpQwk, EarlierReplyPacketIsShownAndLeftAlone) {
  if (!haveRealData()) GTEST_SKIP() << "no " << kRealData;
  std::string rep = home.path() + "/orvnd/up/VISION3.REP";
  orvtest::makeDirs(home.path() + "/orvnd/up");
  std::string bytes = orvtest::readWhole(kRealData + "/VISION3.REP");
  ASSERT_TRUE(orvtest::writeWhole(rep, bytes));
  // With a time far in the past, even a rewrite with the same bytes would show as a new
  // modification time.
  ASSERT_TRUE(orvtest::setMtime(rep, 1700000000));
  ChildResult r = run({"--bodies", "packet", kRealData + "/VISION3.QWK"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The two lines are searched for as one string with the text, so they must follow each other
  // directly. The 3 in the letter line is the place of General, after the reply area, the personal
  // area and Email.
  EXPECT_NE(
      r.out.find(
          "AREA\t0\tREPLY\tREPLIES\tLetters written by you\tQWK Replies\t0x06\t1\t0\t0\t0\t0\n"
          "LETTER\t0\t0\t3\t1\tTestUser\tSysOp\tRe: Welcome\t03-05-26 12:00\t0\t0x0000\t"
          "0x0001\t0\t\n"
          "BODY\tThanks for the welcome!\\x0aGlad to be here.\n"),
      std::string::npos)
      << r.out;
  EXPECT_EQ(orvtest::readWhole(rep), bytes);
  EXPECT_EQ(orvtest::mtimeOf(rep), 1700000000);
  // The list of names must hold just the reply packet, so a backup or temporary file left beside
  // it fails the test.
  EXPECT_EQ(orvtest::sortedNames(home.path() + "/orvnd/up"),
            std::vector<std::string>{"VISION3.REP"});
}

TEST_F(OrvDumpQwk, SamplePacketIsNotChangedByReadingIt) {
  std::string packet = home.path() + "/HARBOUR.QWK";
  std::string bytes =
      orvtest::readWhole(std::string(ORV_SOURCE_DIR "/samples/") + orvtest::kSampleQwkName);
  // Stops the test when the sample could not be read, since an empty packet would otherwise be
  // written and run.
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(orvtest::writeWhole(packet, bytes));
  ASSERT_TRUE(orvtest::setMtime(packet, 1700000000));

  ChildResult r = run({"--areas", "packet", packet});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "SERVICE\tQWK\tHarbour Light BBS\tMary Keel\tJOHN DOE\tJOHN DOE\n"
      "AREA\t0\tREPLY\tREPLIES\tLetters written by you\tQWK Replies\t0x06\t0\t0\t0\t0\t0\n"
      "AREA\t1\tPERS\tPERSONAL\tLetters addressed to you\tQWK Personal\t0x45\t2\t2\t0\t25\t25\n"
      "AREA\t2\t0\tMain Board\tMain Board\tQWK\t0x04\t1\t1\t0\t25\t25\n"
      "AREA\t3\t1\tGeneral Chat\tGeneral Chat\tQWK\t0x04\t3\t3\t0\t25\t25\n"
      "AREA\t4\t2\tProgramming\tProgramming\tQWK\t0x04\t2\t2\t0\t25\t25\n"
      "AREA\t5\t5\tTrading Post\tTrading Post\tQWK\t0x04\t1\t1\t0\t25\t25\n");
  r = run({"--bodies", "packet", packet});
  ASSERT_EQ(r.status, 0) << r.err;
  // The Origin address and the Latin-1 hint.
  EXPECT_NE(r.out.find("\tWelcome aboard\t03-01-24 09:15\t0\t0x0000\t0x0000\t0\t1:234/5\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("\tGreetings from Zurich\t03-10-24 14:20\t0\t0x0000\t0x0000\t1\t\n"),
            std::string::npos);

  // Checked after both runs, so neither the area list nor the output with bodies may touch the
  // packet.
  EXPECT_EQ(orvtest::readWhole(packet), bytes);
  EXPECT_EQ(orvtest::mtimeOf(packet), 1700000000);
  // Looking at a packet must leave no file behind in either directory.
  EXPECT_TRUE(orvtest::sortedNames(home.path() + "/orvnd/up").empty());
  EXPECT_TRUE(orvtest::sortedNames(home.path() + "/orvnd/inf").empty());
}

TEST_F(OrvDumpQwk, StatusFileWordsAreShown) {
  orvtest::QwkPacket p;
  p.conference(1, "One").conference(2, "Two");
  p.letter(1, "A", "JOHN DOE", "Read and marked", "a\n");
  p.letter(1, "B", "ALL", "Replied", "b\n");
  p.letter(2, "C", "ALL", "Unread", "c\n");
  orvtest::FileSet files = orvtest::QwkPacketBuilder(p).files();
  orvtest::XtiFile xti;
  // One list for each conference, with one word for each of its letters in packet order. Of 0x0101
  // the low byte is printed as it is and the high byte comes out as 0f, which gives 0x0f01; 0x0003
  // and 0x0000 are printed unchanged.
  xti.area({0x0101, 0x0003}).area({0x0000});
  // The status file takes its name from MYBBS, the base name of the packet written below.
  files.put(orvtest::XtiFile::fileName("MYBBS"), xti.bytes());
  std::string packet = home.path() + "/MYBBS.QWK";
  ASSERT_TRUE(orvtest::Archiver::writePacket(files, orvtest::ArchiveKind::Zip, packet).ok());

  ChildResult r = run({"packet", packet});
  ASSERT_EQ(r.status, 0) << r.err;
  const char* expected[] = {
      // The personal area shows the word of the letter it duplicates.
      "LETTER\t1\t0\t2\t1\tA\tJOHN DOE\tRead and marked\t01-15-24 12:00\t0\t0x0000\t0x0f01\t0\t\n",
      "LETTER\t2\t0\t2\t1\tA\tJOHN DOE\tRead and marked\t01-15-24 12:00\t0\t0x0000\t0x0f01\t0\t\n",
      "LETTER\t2\t1\t2\t2\tB\tALL\tReplied\t01-15-24 12:00\t0\t0x0000\t0x0003\t0\t\n",
      "LETTER\t3\t0\t3\t3\tC\tALL\tUnread\t01-15-24 12:00\t0\t0x0000\t0x0000\t0\t\n",
  };
  for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
  // The second count is 0 because both words of this conference, 0x0101 and 0x0003, have their
  // lowest bit set. The conference is area 2, as the personal area comes before it.
  EXPECT_NE(r.out.find("AREA\t2\t1\tOne\tOne\tQWK\t0x04\t2\t0\t0\t25\t25\n"), std::string::npos)
      << r.out;
}

}  // namespace
