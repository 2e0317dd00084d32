// orvdump on the local formats: the shipped sample message base and mailbox,
// which are shown as the reader sees them and left exactly as they were.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Mbox.h"
#include "tests/support/Samples.h"
#include "tests/support/TempHome.h"

namespace {

using orvtest::ChildResult;

// Runs orvdump on local message bases and mailboxes and looks for the expected lines in its
// output. Shipped samples are first copied into the test's temporary home, and the tests then work
// on the path that copy returns; other mailboxes are built in memory and written to the home. Each
// test writes its rc file before the run, since the fixture has no SetUp that does it. The two
// sample tests also read the data before and after and demand equal bytes.
class OrvDumpLocal : public ::testing::Test {
 protected:
  ChildResult run(std::vector<std::string> args) {
    return orvtest::runOrvdump(home.path(), std::move(args));
  }
  // A private copy of a sample file or directory (the reader lists only
  // files it may write, and the copy shows that nothing is written).
  std::string copy(const std::string& relative) {
    std::string from = std::string(ORV_SOURCE_DIR "/samples/") + relative;
    std::string to = home.file("copy/" + relative);
    std::vector<std::string> names = orvtest::sortedNames(from);
    // An empty list of names is taken to mean that the sample is a plain file, so only the parent
    // directory is made and the file itself is copied. The path always has a slash to cut at,
    // because of the "copy/" in front.
    if (names.empty()) {
      orvtest::makeDirs(to.substr(0, to.rfind('/')));
      orvtest::writeWhole(to, orvtest::readWhole(from));
    } else {
      orvtest::makeDirs(to);
      // The copy goes one level deep: each name is read and written as a file.
      for (const std::string& n : names)
        orvtest::writeWhole(to + "/" + n, orvtest::readWhole(from + "/" + n));
    }
    return to;
  }

  TempHome home;
};

TEST_F(OrvDumpLocal, SampleHudsonBase) {
  std::string base = copy(orvtest::kSampleHudsonDir);
  // The rc file names AREAS.BBS inside the copy, so the copy has to be made first.
  home.writeRc("UserName: John Doe\nPersonalArea: Yes\nAreasBBS: " + base + "/AREAS.BBS\n");
  std::string before;
  for (const std::string& n : orvtest::sortedNames(base))
    before += orvtest::readWhole(base + "/" + n);
  ChildResult r = run({"hudson", base});
  ASSERT_EQ(r.status, 0) << r.err;
  // This list has no reply area, so the personal area is area 0. The entry with the year 2000 pins
  // the two-digit form of the date, 01-02-00. Entries that end in a tab leave the fields after it
  // open.
  const char* expected[] = {
      "SERVICE\tHudson\tHudson Message Base\tJohn Doe\tJohn Doe\tJohn Doe\n",
      "AREA\t0\tPERS\tPERSONAL\tLetters addressed to you\tHudson Personal\t0x45\t3\t1\t3\t35\t72\n",
      "AREA\t1\t1\t1\tMAIN_BOARD\tHudson\t0x04\t4\t1\t1\t35\t72\n",
      "AREA\t2\t2\t2\tNETMAIL\tHudson\t0x14\t2\t0\t1\t35\t72\n",
      "AREA\t4\t7\t7\tFLEA_MARKET\tHudson\t0x00\t0\t0\t0\t35\t72\n",
      // A personal letter, as the personal area and in its own board.
      "LETTER\t0\t0\t1\t2\tAlice Berg\tJohn Doe\tPower cut on the river road\t03-12-24  18:10\t0\t"
      "0x0000\t0x0005\t0\t\n",
      "LETTER\t1\t2\t1\t3\tJohn Doe\tAlice Berg\tPower cut on the river road\t03-12-24  21:45\t2\t",
      "LETTER\t1\t3\t1\t4\tBob Chen\tAll\tStill here after the year 2000\t01-02-00  "
      "00:05\t0\t0x0000\t"
      "0x0000\t0\t\n",
      "LETTER\t2\t1\t2\t11\tJohn Doe\tGreta Lund\tIce on the fjord\t03-16-24  20:30\t11\t0x018b\t"
      "0x0001\t0\t1:234/5\n",
  };
  for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line;

  ChildResult bodies = run({"--bodies", "hudson", base});
  ASSERT_EQ(bodies.status, 0) << bodies.err;
  EXPECT_NE(bodies.out.find("\tGreta Lund\tJohn Doe\tIce on the fjord\t03-16-24  09:12\t0\t0x0005\t"
                            "0x0005\t0\t2:240/50.3\n"),
            std::string::npos)
      << "the Origin line gives the point";
  // The 1 before the empty address is the coding of a Latin-1 letter; its bytes above 127 are
  // printed as escapes such as \xfc.
  EXPECT_NE(
      bodies.out.find("\tKarl Fischer\tAll\tGr\\xfc\\xdfe aus Z\\xfcrich\t03-17-24  14:02\t0\t"
                      "0x0000\t0x0000\t1\t\n"),
      std::string::npos);
  // Read after both runs, so the comparison covers the one with bodies as well.
  std::string after;
  for (const std::string& n : orvtest::sortedNames(base))
    after += orvtest::readWhole(base + "/" + n);
  EXPECT_EQ(after, before);
}

TEST_F(OrvDumpLocal, SampleMailbox) {
  std::string mbox = copy(orvtest::kSampleMboxPath);
  home.writeRc("UserName: John Doe\n");
  std::string before = orvtest::readWhole(mbox);
  ChildResult r = run({"--bodies", "mbox", mbox});
  ASSERT_EQ(r.status, 0) << r.err;
  // With neither a reply area nor a personal area the mailbox is area 0. The last entry keeps the
  // > before From, the mark that mbox files use so that a text line is not taken for the start of
  // the next letter.
  const char* expected[] = {
      "SERVICE\tUnix Mail\tUnix Mail File\tJohn Doe\tJohn Doe\tJohn Doe\n",
      "AREA\t0\tMAIL\tharbour.mbox\tharbour.mbox\tUnix\t0x34\t5\t3\t5\t80\t99\n",
      "LETTER\t0\t0\t0\t1\tAnna Holm\tJohn Doe\tPhotos of the regatta\tSun, 17 Mar 2024 20:55:01 "
      "+0100\t0\t0x0001\t0x0001\t0\tanna@example.org\n",
      "LETTER\t0\t1\t0\t2\tJohn Doe\tanna@example.org\tPhotos of the regatta\t",
      "LETTER\t0\t2\t0\t3\tKarl Fischer\tjohn@example.net\tGr\\xfc\\xdfe\tMon, 18 Mar 2024 "
      "08:15:00 "
      "+0100\t0\t0x0001\t0x0000\t1\tkarl@example.ch\n",
      "LETTER\t0\t3\t0\t4\tharbour-list@example.org\tJohn Doe\tMinutes of the March meeting\t",
      "LETTER\t0\t4\t0\t5\tOlaf Strand\tjohn@example.net\tSailing on Sunday?\t",
      "\\x0a>From the chair: the new modem is paid for.\\x0a",
  };
  for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line;
  EXPECT_EQ(orvtest::readWhole(mbox), before);
}

}  // namespace

namespace {

// A UTF-8 letter: its coding is 2, its texts the UTF-8 bytes.
TEST_F(OrvDumpLocal, Utf8LetterOfAMailbox) {
  orvtest::Mbox box;
  orvtest::Mbox::Letter& m =
      box.letter("J\xC3\xBCrgen <j@example.org>", "john@example.org", "\xE2\x9C\x93", "x\n");
  // The letter is a reference into the box, so its fields must be set before the builder turns the
  // box into text.
  m.contentType = "text/plain; charset=utf-8";
  home.writeFile("box", orvtest::MboxBuilder(box).text());
  home.writeRc("UserName: John Doe\n");
  ChildResult r = run({"mbox", home.file("box")});
  ASSERT_EQ(r.status, 0) << r.err;
  // The sender's name and address are split: the name stands here and the address at the end of
  // the line, as the next check shows. A recipient given as a bare address is shown as that
  // address.
  EXPECT_NE(r.out.find("LETTER\t0\t0\t0\t1\tJ\\xc3\\xbcrgen\tjohn@example.org\t\\xe2\\x9c\\x93\t"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\t0\t0x0001\t0x0000\t2\tj@example.org\n"), std::string::npos) << r.out;
}

// A mailbox the user may only read still opens: the reader never writes it.
TEST_F(OrvDumpLocal, ReadOnlyMailboxOpens) {
  std::string mbox = copy(orvtest::kSampleMboxPath);
  // The mode is changed on the copy, so the shipped sample keeps its own.
  ASSERT_EQ(::chmod(mbox.c_str(), 0444), 0);
  home.writeRc("UserName: John Doe\n");
  ChildResult r = run({"--areas", "mbox", mbox});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("AREA\t0\tMAIL\tharbour.mbox\tharbour.mbox\tUnix\t0x34\t5\t"),
            std::string::npos)
      << r.out;
}

// A MIME letter prints as the reader sees it: names and subject decoded,
// the text decoded, the coding UTF-8 (2).
TEST_F(OrvDumpLocal, MimeMailboxPrintsDecoded) {
  orvtest::Mbox box;
  orvtest::Mbox::Letter& m =
      box.letter("=?utf-8?q?J=C3=B6rg?= <j@example.de>", "John Doe <john@example.net>",
                 "=?utf-8?q?Gr=C3=BC=C3=9Fe?=", "K=C3=A4se=20\n");
  m.contentType = "text/plain; charset=utf-8";
  // Without this header the =C3=A4 of the text would be plain characters and not an encoded
  // letter.
  m.extraHeaders.push_back("Content-Transfer-Encoding: quoted-printable");
  home.writeFile("mail/mime.mbox", orvtest::MboxBuilder(box).text());
  std::string mbox = home.file("mail/mime.mbox");
  home.writeRc("UserName: John Doe\n");
  ChildResult r = run({"--bodies", "mbox", mbox});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("LETTER\t0\t0\t0\t1\tJ\\xc3\\xb6rg\tJohn Doe\tGr\\xc3\\xbc\\xc3\\x9fe\t"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\t2\tj@example.de\n"), std::string::npos) << r.out;
  // The decoded text follows a character 1 and a line end. The check stops at "se" and leaves the
  // encoded blank after it open.
  EXPECT_NE(r.out.find("\\x01\\x0aK\\xc3\\xa4se"), std::string::npos) << r.out;
}

}  // namespace
