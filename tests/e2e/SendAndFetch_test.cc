// Sending and fetching mail in a real terminal, against servers started
// here on 127.0.0.1: a packet fetched, read and answered, the reply packet
// sent (the server holds it byte for byte); the question before a password
// goes out unencrypted; a cancel in the middle; a wrong password; a wrong
// pin; no new mail; a second packet of the same name.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/Archiver.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/NetServer.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/ReaderSteps.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tmux.h"

namespace {

using orvtest::NetServer;

class SendAndFetch : public testing::Test {
 protected:
  void SetUp() override {
    if (!NetServer::havePyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    server = dir.makeDir("server");
    ASSERT_TRUE(certificate.make(dir.path()));
    const std::string editor = home.file("editor.sh");
    ASSERT_TRUE(orvtest::writeScript(editor, "printf 'An answer from afar.\\n' >> \"$1\"\n"));
    home.writeRc("editor: " + editor + "\nSkipTaglineBox: Yes\nPersonalArea: No\n");
  }

  void serve(const std::string& subject) {
    orvtest::QwkPacket p;
    p.conference(0, "Main Board");
    p.letter(0, "ALICE", "JOHN DOE", subject, "Hi John!\n");
    ASSERT_TRUE(orvtest::Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(),
                                               orvtest::ArchiveKind::Zip, server + "/packet.qwk")
                    .ok());
  }
  void netrc() {
    home.writeFile(".netrc", "machine 127.0.0.1 login johndoe password secret\n");
    ::chmod(home.file(".netrc").c_str(), 0600);
  }
  void bbsList(const std::string& line) { home.writeFile("orvnd/bbs.lst", line + "\n"); }
  std::string webLine(int port, const std::string& pin) {
    return "MYBBS https://127.0.0.1:" + std::to_string(port) + "/qwk.ssjs johndoe pin=" + pin;
  }

  void start() {
    ASSERT_TRUE(tmux.startReader(home));
    ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen() << tmux.errorOutput();
  }
  // From the service list: the BBS list, then Enter on its first BBS.
  void runFirstBbs() {
    tmux.sendKeys({"g"});
    ASSERT_TRUE(tmux.waitFor("Last result")) << tmux.screen();
    tmux.sendKeys({"Enter"});
  }
  // The summary box says text; any key closes it.
  void summary(const std::string& text) {
    ASSERT_TRUE(tmux.waitFor("Any key: back", 15000)) << tmux.screen();
    EXPECT_NE(tmux.screen().find(text), std::string::npos) << tmux.screen();
    tmux.sendKeys({"Space"});
    ASSERT_TRUE(tmux.waitForGone("Any key: back")) << tmux.screen();
  }

  TempDir dir;
  TempHome home;
  Tmux tmux;
  std::string server;
  orvtest::TestCertificate certificate;
};

TEST_F(SendAndFetch, FetchReadReplyLeaveSend) {
  serve("Hello");
  netrc();
  auto ftp = NetServer::python("ftp", server);
  ASSERT_TRUE(ftp);
  bbsList("MYBBS ftp://127.0.0.1:" + std::to_string(ftp->port()) + "/ johndoe");
  start();
  runFirstBbs();
  // Plain FTP: asked once, and the answer is kept in the list.
  ASSERT_TRUE(tmux.waitFor("Send the password for MYBBS unencrypted?")) << tmux.screen();
  tmux.sendKeys({"y"});
  summary("MYBBS: received MYBBS.QWK (");
  EXPECT_NE(home.readFile("orvnd/bbs.lst").find(" johndoe insecure=yes\n"), std::string::npos);
  // The list tells when the packet came and how it ended.
  EXPECT_NE(tmux.screen().find("not encrypted"), std::string::npos) << tmux.screen();
  EXPECT_NE(tmux.screen().find("received MYBBS.QWK"), std::string::npos) << tmux.screen();
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();

  orvtest::openPacketFromList(tmux, "MYBBS   .QWK");
  orvtest::answerLastAreasLetter(tmux, "Main Board", "Hello");
  ASSERT_TRUE(tmux.waitFor("Subj: Hello")) << tmux.screen();
  orvtest::leaveSavingReplies(tmux, "Main Board", "MYBBS   .QWK");
  const std::string written = home.readFile("orvnd/up/MYBBS.rep");
  ASSERT_NE(written, "");
  EXPECT_NE(orvtest::replyPacketText(home.file("orvnd/up/MYBBS.rep")).find("An answer from afar."),
            std::string::npos);

  // G on the packet list: the reply packet goes, a new packet comes and is
  // listed beside the first one.
  serve("Hello again");
  tmux.sendKeys({"g"});
  summary("MYBBS: sent MYBBS.rep; received MYBBS.QW1 (");
  ASSERT_TRUE(tmux.waitFor("MYBBS   .QW1")) << tmux.screen();
  EXPECT_NE(tmux.screen().find("MYBBS   .QWK"), std::string::npos);
  EXPECT_EQ(orvtest::readWhole(server + "/received-1.rep"), written);
  EXPECT_FALSE(orvtest::exists(home.file("orvnd/up/MYBBS.rep")));
  const std::vector<std::string> sent = orvtest::sortedNames(home.file("orvnd/up/sent"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(home.readFile("orvnd/up/sent/" + sent[0]), written);

  // Nothing new: a notice, not an error.
  tmux.sendKeys({"g"});
  summary("MYBBS: no new mail");
  tmux.sendKeys({"M-x"});
  ASSERT_TRUE(tmux.waitForExit()) << tmux.screen();
  EXPECT_EQ(tmux.exitStatus(), 0);
}

TEST_F(SendAndFetch, WrongPasswordAndWrongPin) {
  serve("Hello");
  auto web =
      NetServer::python("ssjs", server, {"--cert", certificate.cert, "--key", certificate.key});
  ASSERT_TRUE(web);
  bbsList(webLine(web->port(), certificate.pin));
  start();
  runFirstBbs();
  // No .netrc: asked, in a field that shows no character of it.
  ASSERT_TRUE(tmux.waitFor("Password for johndoe at MYBBS:")) << tmux.screen();
  tmux.type("wrong");
  ASSERT_TRUE(tmux.waitFor("<*****")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("wrong"), std::string::npos);
  tmux.sendKeys({"Enter"});
  summary("MYBBS: the BBS refused the login of johndoe.");
  EXPECT_TRUE(orvtest::sortedNames(home.file("orvnd/down")).empty());
  // A refused password is asked again.
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("Password for johndoe at MYBBS:")) << tmux.screen();
  tmux.sendKeys({"Escape"});
  summary("MYBBS: not run: no password given.");
  tmux.sendKeys({"q"});
  ASSERT_TRUE(tmux.waitFor("Services available")) << tmux.screen();

  bbsList(webLine(web->port(), "sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="));
  netrc();
  runFirstBbs();
  summary("does not match the pin in bbs.lst");
  EXPECT_TRUE(orvtest::sortedNames(home.file("orvnd/down")).empty());
  EXPECT_TRUE(orvtest::exists(server + "/packet.qwk"));
}

TEST_F(SendAndFetch, EscapeCancelsInTheMiddle) {
  serve("Hello");
  // The packet grows to a few hundred kilobytes, served slowly.
  std::string bytes = orvtest::readWhole(server + "/packet.qwk") + std::string(400000, 'z');
  ASSERT_TRUE(orvtest::writeWhole(server + "/packet.qwk", bytes));
  netrc();
  auto web = NetServer::python(
      "ssjs", server, {"--cert", certificate.cert, "--key", certificate.key, "--rate", "40000"});
  ASSERT_TRUE(web);
  bbsList(webLine(web->port(), certificate.pin));
  home.writeFile("orvnd/up/MYBBS.REP", "replies");
  start();
  runFirstBbs();
  ASSERT_TRUE(tmux.waitFor("Step:   receiving", 10000)) << tmux.screen();
  EXPECT_NE(tmux.screen().find("Bytes:  "), std::string::npos);
  // The terminal may change size while it runs: the box follows.
  ASSERT_TRUE(tmux.resize(100, 30));
  ASSERT_TRUE(tmux.waitFor("Step:   receiving")) << tmux.screen();
  tmux.sendKeys({"Escape"});
  summary("MYBBS: sent MYBBS.REP; cancelled");
  EXPECT_TRUE(orvtest::sortedNames(home.file("orvnd/down")).empty());
  EXPECT_TRUE(orvtest::exists(server + "/packet.qwk"));
}

// orvandel --fetch in a terminal: a line a step, and the exit status.
TEST_F(SendAndFetch, FetchCommandExitStatus) {
  serve("Hello");
  netrc();
  auto web =
      NetServer::python("ssjs", server, {"--cert", certificate.cert, "--key", certificate.key});
  ASSERT_TRUE(web);
  struct {
    std::string list;
    int status;
    const char* said;
  } cases[] = {
      {webLine(web->port(), certificate.pin), 0, "MYBBS: received MYBBS.QWK ("},
      {webLine(web->port(), certificate.pin), 0, "MYBBS: no new mail"},
      {webLine(web->port(), "sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="), 1,
       "does not match the pin in bbs.lst"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    bbsList(c.list);
    Tmux terminal;
    ASSERT_TRUE(terminal.start(home, {orvtest::builtProgram("orvandel"), "--fetch"}));
    ASSERT_TRUE(terminal.waitForExit()) << terminal.screen();
    EXPECT_EQ(terminal.exitStatus(), c.status);
    EXPECT_NE(terminal.screen().find(c.said), std::string::npos) << terminal.screen();
  }
}

}  // namespace
