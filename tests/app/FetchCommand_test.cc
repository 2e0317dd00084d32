// orvandel --fetch: the round trip without a screen, one line a step, and
// its exit status: 0 when every BBS succeeded or had no new mail, else 1.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/Archiver.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/NetServer.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/TempDir.h"

namespace {

using orvtest::NetServer;

// Runs the built program as a child process against a local FTP server and checks its exit status,
// its output and the files on both sides. SetUp makes a home and a server directory and points the
// child's environment at them, serve puts a packet on the server, bbsList replaces the BBS list,
// and fetch starts the program. The environment lives in options, so every fetch in a test works
// on the same home and sees what the earlier ones left.
class FetchCommand : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running as well, so the body can count on the
    // server module being there.
    if (!NetServer::havePyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    home = root.makeDir("home");
    server = root.makeDir("server");
    root.write("home/orvnd.rc", "");
    options.env["ORVND"] = home;
    options.env["HOME"] = home;
    options.env["NETRC"] = root.file("netrc");
    ASSERT_TRUE(orvtest::writeWhole(root.file("netrc"),
                                    "machine 127.0.0.1 login johndoe password secret\n"));
    ::chmod(root.file("netrc").c_str(), 0600);
  }

  void serve() {
    orvtest::QwkPacket p;
    p.conference(0, "Main Board");
    p.letter(0, "ALICE", "JOHN DOE", "Hello", "Hi John!\n");
    ASSERT_TRUE(orvtest::Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(),
                                               orvtest::ArchiveKind::Zip, server + "/packet.qwk")
                    .ok());
  }
  void bbsList(const std::string& text) {
    ASSERT_TRUE(orvtest::writeWhole(home + "/orvnd/bbs.lst", text));
  }
  // Without names the program gets --fetch alone; names given follow it as further arguments.
  orvtest::ChildResult fetch(std::vector<std::string> names = {}) {
    std::vector<std::string> argv = {orvtest::builtProgram("orvandel"), "--fetch"};
    argv.insert(argv.end(), names.begin(), names.end());
    return orvtest::runChild(argv, options);
  }

  TempDir root;
  std::string home;
  std::string server;
  orvtest::ChildOptions options;
};

TEST_F(FetchCommand, ExitStatusTellsWhetherEveryBbsSucceeded) {
  serve();
  auto ftp = NetServer::python("ftp", server);
  ASSERT_TRUE(ftp);
  const std::string port = std::to_string(ftp->port());
  // Without a BBS list there is nothing to do, and that is said.
  orvtest::ChildResult r = fetch();
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("There is no BBS list " + home + "/orvnd/bbs.lst"), std::string::npos);
  // The line carries no password, so the login has to come from the netrc file that SetUp wrote
  // for johndoe.
  bbsList("MYBBS ftp://127.0.0.1:" + port + "/ johndoe insecure=yes\n");
  root.write("home/orvnd/up/MYBBS.REP", "replies");

  r = fetch();
  EXPECT_EQ(r.status, 0) << r.out;
  // The steps as they come (a fast server leaves some out), then the
  // summary.
  const std::string size =
      std::to_string(orvtest::readWhole(home + "/orvnd/down/MYBBS.QWK").size());
  // The size is taken from the file that arrived in the down directory, so the summary is checked
  // against the real download and not a fixed number.
  const std::string summary = "MYBBS: sent MYBBS.REP; received MYBBS.QWK (" + size + " bytes)\n";
  ASSERT_GE(r.out.size(), summary.size()) << r.out;
  // Only the end of the output is compared, because the progress lines before the summary can vary
  // from run to run.
  EXPECT_EQ(r.out.substr(r.out.size() - summary.size()), summary) << r.out;
  EXPECT_EQ(r.out.rfind("MYBBS: connecting\n", 0), 0u) << r.out;
  EXPECT_EQ(orvtest::readWhole(server + "/received-1.rep"), "replies");

  // No new mail is no failure.
  r = fetch({"mybbs"});
  // The name was given in lower case while the list has MYBBS, so this also shows that names match
  // regardless of case.
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("MYBBS: no new mail\n"), std::string::npos) << r.out;

  // Each row is a list, the names asked for and a part of the expected message. The netrc file
  // knows only johndoe, so jane has no password, and the wrong password in the list line wins over
  // the good one in netrc.
  struct {
    std::string list;
    std::vector<std::string> names;
    std::string said;
  } failures[] = {
      // Plain FTP without insecure=yes: skipped, nothing is asked.
      {"MYBBS ftp://127.0.0.1:" + port + "/ johndoe\n",
       {},
       "MYBBS: skipped: ftp://127.0.0.1:" + port +
           "/ is not encrypted; add insecure=yes to its line in bbs.lst"},
      {"MYBBS ftp://127.0.0.1:" + port + "/ johndoe insecure=yes\n", {"OTHER"}, "OTHER: not in "},
      {"MYBBS ftp://127.0.0.1:" + port + "/ jane insecure=yes\n",
       {},
       "MYBBS: no password: put it in ~/.netrc"},
      {"MYBBS ftp://127.0.0.1:" + port + "/ johndoe insecure=yes password=wrong\n",
       {},
       "MYBBS: the BBS refused the login of johndoe"},
      {"MYBBS gopher://h/\n", {}, "bbs.lst line 1: the scheme gopher://"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.said);
    bbsList(f.list);
    ::chmod((home + "/orvnd/bbs.lst").c_str(), 0600);
    r = fetch(f.names);
    // One failed BBS or unusable line is enough for status 1.
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(f.said), std::string::npos) << r.out;
  }
}

}  // namespace
