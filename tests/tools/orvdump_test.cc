// orvdump, run as a program: what it prints for the Demo service, and how it
// ends when a service cannot be opened.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <string>
#include <vector>

#include "tests/support/Archiver.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHome.h"

namespace {

using orvtest::ChildResult;

// Runs orvdump as a program on the Demo service and checks its whole output, its exit status and
// messages on failure, and what it leaves in the home. The expected Demo letters are put together
// by a helper that takes the area numbers, as these depend on the personal area. The fixture
// writes an empty rc file into a fresh home; tests that need options or an earlier reply file add
// them before the run. The last test starts the program itself, because it has to send it a signal
// while it is working.
std::string demoLetters(int area, int globalArea) {
  std::string out;
  std::string a = std::to_string(area) + "\t";
  out += "LETTER\t" + a + "0\t" + std::to_string(globalArea) +
         "\t1\tOrvandel\tYou\tTest Message\tApril 1, 2001\t0\t0x0000\t0x0004\t1\t\n";
  out += "BODY\t\\x01top (hidden)\\x0a";
  for (int i = 1; i <= 25; ++i) out += (i < 10 ? "line  " : "line ") + std::to_string(i) + "\\x0a";
  out += "-- \\x0abye\\x0a\\x01bottom (hidden)\n";
  // These 50 notes and the letter above make the 51 letters of the area line. Numbers start at 1
  // but places at 0, so the note at place 50 has number 51.
  for (int k = 1; k <= 50; ++k) {
    char subject[16];
    std::snprintf(subject, sizeof subject, "Info %2d", k);
    out += "LETTER\t" + a + std::to_string(k) + "\t" + std::to_string(globalArea) + "\t" +
           std::to_string(k + 1) + "\tOrvandel\tAll\t" + subject +
           "\tApril 1, 2001\t0\t0x0000\t0x0000\t1\t\n";
    out += "BODY\tjust a short note\n";
  }
  return out;
}

class OrvDump : public ::testing::Test {
 protected:
  void SetUp() override { home.writeRc(""); }
  ChildResult run(std::vector<std::string> args) {
    return orvtest::runOrvdump(home.path(), std::move(args));
  }

  TempHome home;
};

TEST_F(OrvDump, DemoServiceWithBodies) {
  ChildResult r = run({"--bodies", "demo"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Without a personal area the test area is at place 1, hence both arguments of the helper are 1.
  EXPECT_EQ(r.out,
            "SERVICE\tDemo\tDemo\tOrvandel\tYou\tYou\n"
            "AREA\t0\tREPLY\tREPLIES\tLetters written by you\tDemo Replies\t0x06\t0\t0\t0\t0\t0\n"
            "AREA\t1\t1\tTA\tTest Area\tDemo\t0x04\t51\t51\t1\t35\t71\n" +
                demoLetters(1, 1));
}

TEST_F(OrvDump, PersonalAreaBetweenReplyAndTestArea) {
  home.writeRc("PersonalArea: Yes\n");
  ChildResult r = run({"--areas", "demo"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "SERVICE\tDemo\tDemo\tOrvandel\tYou\tYou\n"
      "AREA\t0\tREPLY\tREPLIES\tLetters written by you\tDemo Replies\t0x06\t0\t0\t0\t0\t0\n"
      "AREA\t1\tPERS\tPERSONAL\tLetters addressed to you\tDemo Personal\t0x45\t1\t1\t1\t35\t71\n"
      "AREA\t2\t1\tTA\tTest Area\tDemo\t0x04\t51\t51\t1\t35\t71\n");

  r = run({"demo"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The personal area's letter is letter 0 of the test area (global area 2).
  EXPECT_NE(r.out.find("LETTER\t1\t0\t2\t1\tOrvandel\tYou\tTest Message\t"), std::string::npos);
  // The option --bodies was not given, so no text may be printed.
  EXPECT_EQ(r.out.find("BODY"), std::string::npos);
}

TEST_F(OrvDump, RepliesOfAnEarlierRunAndTheFileIsLeftAlone) {
  // The fields start at bytes 0, 36, 72 and 144 and are filled up with NUL. Each replace puts in
  // as many characters as it takes out, which keeps the later offsets right; the 23 characters of
  // the date end at byte 166 and leave the last byte NUL.
  std::string header(168, '\0');
  header.replace(0, 3, "You");
  header.replace(36, 8, "Orvandel");
  header.replace(72, 5, "Re: x");
  header.replace(144, 23, "Jan 02, 2025   10:11:12");
  // The closing NUL has to be added as a string of its own, because appending a literal stops
  // before its end mark.
  std::string file = "00001" + header + "first\\line\n" + std::string(1, '\0');
  home.writeFile("orvnd/up/demo.drs", file);
  ChildResult r = run({"--bodies", "--areas", "demo"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.out.find("AREA\t0\tREPLY\tREPLIES\tLetters written by you\tDemo Replies\t0x06\t1\t0\t"),
      std::string::npos);
  r = run({"--bodies", "demo"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The single backslash in the file is printed as \x5c, so it cannot be mistaken for the start of
  // an escape. The line end that closes the text is not shown as \x0a.
  EXPECT_NE(r.out.find("LETTER\t0\t0\t1\t1\tYou\tOrvandel\tRe: x\tJan 02, 2025   10:11:12\t0\t"
                       "0x0000\t0x0001\t0\t\nBODY\tfirst\\x5cline\n"),
            std::string::npos)
      << r.out.substr(0, 600);
  EXPECT_EQ(home.readFile("orvnd/up/demo.drs"), file);
}

// Its work directory is its own to remove: the home's record of the
// reader's work directories is neither written nor swept.
TEST_F(OrvDump, TheHomesRecordOfWorkDirectoriesIsLeftAsItIs) {
  // The test never makes the directory named here, so the record is a stale one, and it must still
  // survive the run byte for byte.
  const std::string record = "999999999 " + home.file("gone/ovABCDEF") + "\n";
  home.writeFile("orvnd/.workdirs", record);
  ChildResult r = run({"--areas", "demo"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(home.readFile("orvnd/.workdirs"), record);
}

// Without an rc file the defaults serve: nothing is written into the home
// (no rc file, no data directories) and nothing is asked or printed.
TEST_F(OrvDump, AHomeWithoutAnRcFileIsLeftAsItIs) {
  // The fixture's own home already has an rc file from SetUp, so a second home is needed.
  TempHome bare;
  const std::string packet = orvtest::readWhole(ORV_SOURCE_DIR "/samples/HARBOUR.QWK");
  bare.writeFile("mail/HARBOUR.QWK", packet);
  const std::vector<std::string> before = orvtest::sortedNames(bare.path());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--areas", "demo"},
        std::vector<std::string>{"--areas", "packet", bare.file("mail/HARBOUR.QWK")}}) {
    SCOPED_TRACE(args.back());
    ChildResult r = orvtest::runOrvdump(bare.path(), args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // A search backwards from position 0 can match only at the start, so nothing may be printed
    // before the service line.
    EXPECT_EQ(r.out.rfind("SERVICE\t", 0), 0u) << r.out;
    EXPECT_EQ(orvtest::sortedNames(bare.path()), before);
    EXPECT_EQ(orvtest::sortedNames(bare.file("mail")), std::vector<std::string>{"HARBOUR.QWK"});
  }
}

TEST_F(OrvDump, FailuresAndWrongArguments) {
  struct {
    std::vector<std::string> args;
    int status;
    // A null message means that just the status and the empty output are checked.
    const char* message;
  } cases[] = {
      {{"packet", home.file("orvnd/down/MISSING.QWK")}, 2, "Could not uncompress packet\n"},
      {{"mbox", home.file("nothing.mbox")}, 2, "Could not open file/database\n"},
      {{"hudson", home.file("orvnd")}, 2, "Could not open file/database\n"},
      {{"reply", "NONE.inf"}, 2, "Could not open reply information\n"},
      {{"demo", "extra"}, 2, nullptr},
      {{"--bodies"}, 2, nullptr},
      {{"qwk", "x"}, 2, nullptr},
  };
  // A run that works comes first; if it fails, the failures below would prove nothing.
  ASSERT_EQ(run({"--areas", "demo"}).status, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ChildResult r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    if (c.message) {
      EXPECT_EQ(r.err, c.message);
    }
  }
  home.writeFile("orvnd/down/TEXT.PKT", "not an archive");
  ChildResult r = run({"packet", home.file("orvnd/down/TEXT.PKT")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Could not uncompress packet\n");

  // An error in the rc file ends with status 1, unlike the 2 of a service that does not open or of
  // wrong arguments.
  home.writeRc("NoSuchOption: 1\n");
  r = run({"demo"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\nError: Unknow option 'NoSuchOption'.\n\n");
}

TEST_F(OrvDump, ARequestToTerminateRemovesItsWorkDirectory) {
  using orvtest::ArchiveKind;
  if (!orvtest::Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip is not installed";
  orvtest::QwkPacket p;
  p.conference(1, "General");
  p.letter(1, "ALICE", "ALL", "Hello", "Hello all.\n");
  home.writeFile("orvnd/down/.keep", "");
  const std::string packet = home.file("orvnd/down/MYBBS.QWK");
  ASSERT_TRUE(
      orvtest::Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(), ArchiveKind::Zip, packet)
          .ok());
  // An unpacker that writes into the work directory, says so, then waits.
  TempDir tmp;
  const std::string marker = tmp.file("written");
  const std::string slow = home.file("slow-unzip.sh");
  // PART.DAT is written before the marker, so once the marker exists there is something in the
  // work directory to remove. The sleep is far longer than the test waits, which keeps the
  // unpacking unfinished when the signal comes.
  ASSERT_TRUE(orvtest::writeScript(
      slow, "printf 'part' > PART.DAT\n: > '" + marker + "'\nexec sleep 60\n"));
  home.writeRc("zipUncompress: " + slow + "\n");
  // A directory of its own as TMPDIR means that whatever is listed in it was made by this run.
  const std::string work = tmp.makeDir("work");
  const std::string program = orvtest::builtProgram("orvdump");
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("ORVND", home.path().c_str(), 1);
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("TMPDIR", work.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), "packet", packet.c_str(), nullptr);
    ::_exit(127);
  }
  // Waits at most 500 times 10 ms, about 5 seconds, for the marker.
  for (int i = 0; i < 500 && !orvtest::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(orvtest::exists(marker));
  // Without this check the empty list at the end could also mean that no work directory was ever
  // made.
  EXPECT_FALSE(orvtest::sortedNames(work).empty());
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  int status = 0;
  // The list is read only after the program has ended, so its removal of the directory is over by
  // then.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The default action of SIGTERM would kill the program without any tidying up; a normal exit
  // shows that it handled the request.
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(orvtest::sortedNames(work), std::vector<std::string>{}) << "no work directory stays";
}

}  // namespace
