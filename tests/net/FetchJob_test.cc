// The round trip with a BBS against servers started here on 127.0.0.1:
// vsftpd for plain FTP and explicit FTPS with session reuse, and the small
// servers of tests/support/netservers.py for a BBS's FTP server, its web
// page and its API. Each case checks what the server holds afterwards and
// what is left in the reply and packet directories.

#include <gtest/gtest.h>

#include <chrono>

#include "core/FileUtil.h"
#include "net/FetchJob.h"
#include "tests/support/Archiver.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/FileChecks.h"
#include "tests/support/NetServer.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/SmallFilesystem.h"
#include "tests/support/TempDir.h"

namespace {

using orv::FetchOutcome;
using orvtest::NetServer;

// Writes n with a comma between groups of three digits, as the summary of a fetch does. A comma
// goes before digit i when the digits from i on number a multiple of three: 1234567 gets one at i
// = 1 (6 left) and i = 4 (3 left), giving 1,234,567. The test i > 0 keeps 123456 from starting
// with a comma. n must not be negative, as the sign would be counted as a digit.
std::string grouped(long long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Gives each test its own directories and certificate, since gtest builds a new fixture per test.
// A test puts a packet in place with serve(), starts a server on the directory server, builds the
// entry with the server's port through entry(), and lets run() drive the job to its outcome. What
// the job and the server left behind is then read from places and server.
class FetchJobTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!NetServer::havePyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    places.down = dir.makeDir("down");
    places.up = dir.makeDir("up");
    server = dir.makeDir("server");
    ASSERT_TRUE(certificate.make(dir.path()));
  }

  // A zipped QWK packet of MYBBS with one letter.
  std::string packetBytes() {
    orvtest::QwkPacket p;
    p.conference(0, "Main Board");
    p.letter(0, "ALICE", "JOHN DOE", "Hello", "Hi John!\n");
    const std::string path = dir.file("made.qwk");
    EXPECT_TRUE(orvtest::Archiver::writePacket(orvtest::QwkPacketBuilder(p).files(),
                                               orvtest::ArchiveKind::Zip, path)
                    .ok());
    return orvtest::readWhole(path);
  }
  // The servers of netservers.py give out packet.qwk and delete it once it is taken or confirmed;
  // the tests look for this file to learn whether that happened.
  void serve(const std::string& bytes) { dir.write("server/packet.qwk", bytes); }

  // The entry of line as the BBS list gives it, the port filled in.
  orv::BbsEntry entry(const std::string& line, int port) {
    // Only the first PORT is replaced, so the word must not occur earlier in the line, for
    // instance in the BBS id.
    std::string text = line;
    const size_t at = text.find("PORT");
    if (at != std::string::npos) text.replace(at, 4, std::to_string(port));
    orv::BbsFile list = orv::parseBbsList(text, "bbs.lst", false);
    EXPECT_EQ(list.entries.size(), 1u) << (list.problems.empty() ? "" : list.problems[0]);
    return list.entries.empty() ? orv::BbsEntry() : list.entries[0];
  }

  // Runs a job to its end, at most seconds.
  FetchOutcome run(const orv::BbsEntry& bbs, const std::string& user = "johndoe",
                   const std::string& password = "secret", int seconds = 20) {
    orv::FetchJob job(bbs, places, user, password);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // step() answers false when the job has ended. Past the deadline the job is cancelled and the
    // loop goes on, so the end is still reached through step() and outcome() is read from a
    // finished job.
    while (job.step(50))
      if (std::chrono::steady_clock::now() > end) {
        job.cancel();
        ADD_FAILURE() << "the job did not end";
      }
    return job.outcome();
  }

  std::vector<std::string> sentNames() {
    if (!orvtest::exists(places.up + "/sent")) return {};
    return orvtest::sortedNames(places.up + "/sent");
  }

  TempDir dir;
  orv::FetchPlaces places;
  std::string server;
  orvtest::TestCertificate certificate;
};

TEST_F(FetchJobTest, BbsFtpServerTakesTheRepliesThenGivesThePacket) {
  const std::string packet = packetBytes();
  serve(packet);
  // The id is in lower case and must still be found for MYBBS. The bytes 0x1a and 0xff would show
  // up a transfer that treats the packet as text.
  dir.write("up/mybbs.REP", "the reply packet\x1a\xff bytes");
  auto ftp = NetServer::python("ftp", server);
  ASSERT_TRUE(ftp);
  FetchOutcome out = run(entry("MYBBS ftp://127.0.0.1:PORT/ johndoe insecure=yes", ftp->port()));
  ASSERT_EQ(out.kind, FetchOutcome::Kind::Received) << out.error;
  EXPECT_EQ(out.packet, "MYBBS.QWK");
  EXPECT_EQ(out.size, static_cast<long long>(packet.size()));
  EXPECT_EQ(out.sent, std::vector<std::string>{"mybbs.REP"});
  EXPECT_EQ(orvtest::readWhole(server + "/received-1.rep"), "the reply packet\x1a\xff bytes");
  EXPECT_EQ(orvtest::readWhole(places.down + "/MYBBS.QWK"), packet);
  // The reply packet is kept in up/sent, and nothing else is left.
  EXPECT_EQ(orvtest::sortedNames(places.up), std::vector<std::string>{"sent"});
  ASSERT_EQ(sentNames().size(), 1u);
  // The kept copy is named after the BBS id in capitals, whatever the case of the file sent; what
  // stands between the dash and .REP is left open here.
  EXPECT_EQ(sentNames()[0].rfind("MYBBS-", 0), 0u);
  EXPECT_TRUE(orv::endsWithNoCase(sentNames()[0], ".REP"));
  EXPECT_EQ(orvtest::sortedNames(places.down), std::vector<std::string>{"MYBBS.QWK"});
  // The server deleted the packet it sent: the next fetch has no new mail,
  // and then a new packet of the same name becomes .QW1.
  EXPECT_FALSE(orvtest::exists(server + "/packet.qwk"));
  // No reply packet is left in up besides the sent directory, so the summary speaks of no mail
  // alone.
  out = run(entry("MYBBS ftp://127.0.0.1:PORT/ johndoe", ftp->port()));
  EXPECT_EQ(out.kind, FetchOutcome::Kind::NoMail) << out.error;
  EXPECT_EQ(out.summary(), "MYBBS: no new mail");
  serve(packet);
  out = run(entry("MYBBS ftp://127.0.0.1:PORT/ johndoe", ftp->port()));
  EXPECT_EQ(out.packet, "MYBBS.QW1") << out.error;
  EXPECT_EQ(orvtest::sortedNames(places.down),
            (std::vector<std::string>{"MYBBS.QW1", "MYBBS.QWK"}));
  EXPECT_EQ(orvtest::readWhole(places.down + "/MYBBS.QWK"), packet);
}

// Both cases fail before a packet is fetched, the first at the login and the second at the name of
// the reply packet. The reply must then still be in up under its own name, since a move to up/sent
// would keep it from being offered again.
TEST_F(FetchJobTest, RefusalsLoseNoReplyAndLeaveNoPartialFile) {
  serve(packetBytes());
  auto ftp = NetServer::python("ftp", server);
  ASSERT_TRUE(ftp);
  struct {
    const char* line;
    const char* password;
    const char* said;
  } cases[] = {
      {"MYBBS ftp://127.0.0.1:PORT/ johndoe", "wrong",
       "MYBBS: the BBS refused the login of johndoe"},
      // The BBS takes only its own id's reply packet.
      {"OTHER ftp://127.0.0.1:PORT/ johndoe", "secret",
       "OTHER: the BBS refused the reply packet's name (553 Invalid QWK reply packet filename.)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const orv::BbsEntry bbs = entry(c.line, ftp->port());
    dir.write("up/" + bbs.name + ".rep", "replies");
    FetchOutcome out = run(bbs, "johndoe", c.password);
    EXPECT_EQ(out.kind, FetchOutcome::Kind::Failed);
    EXPECT_EQ(out.error.rfind(c.said, 0), 0u) << out.error;
    EXPECT_EQ(orvtest::readWhole(places.up + "/" + bbs.name + ".rep"), "replies");
    EXPECT_EQ(orvtest::sortedNames(places.down), std::vector<std::string>{});
    EXPECT_TRUE(sentNames().empty());
    orvtest::removeAll(places.up + "/" + bbs.name + ".rep");
  }
  // Nothing listens on a port: refused, in words.
  FetchOutcome out = run(entry("MYBBS ftp://127.0.0.1:PORT/", orvtest::freePort()));
  EXPECT_NE(out.error.find("MYBBS: the connection to 127.0.0.1:"), std::string::npos) << out.error;
  EXPECT_NE(out.error.find("was refused"), std::string::npos) << out.error;
}

TEST_F(FetchJobTest, VsftpdWithExplicitTlsAndSessionReuse) {
  if (!NetServer::haveVsftpd()) GTEST_SKIP() << "vsftpd is not installed";
  const std::string packet = packetBytes();
  const std::string root = dir.makeDir("vsroot");
  dir.makeDir("vsroot/incoming");
  dir.write("vsroot/incoming/mybbs.qwk", packet);
  // Both passes share one root. The packet is written there once and serves both, but the
  // downloaded packet of the first pass has to go, or the second would be saved as MYBBS.QW1. The
  // upload is removed too, so that the second check cannot read the file of the first.
  for (bool tls : {true, false}) {
    SCOPED_TRACE(tls ? "ftpes" : "ftp");
    orvtest::removeAll(places.down + "/MYBBS.QWK");
    orvtest::removeAll(root + "/incoming/MYBBS.rep");
    auto vsftpd = NetServer::vsftpd(root, tls ? &certificate : nullptr);
    ASSERT_TRUE(vsftpd);
    dir.write("up/MYBBS.REP", tls ? "sent over TLS" : "sent in the clear");
    const std::string line =
        tls ? "MYBBS ftpes://127.0.0.1:PORT/incoming/ anonymous pin=" + certificate.pin
            : "MYBBS ftp://127.0.0.1:PORT/incoming/ anonymous";
    FetchOutcome out = run(entry(line, vsftpd->port()), "anonymous", "guest");
    ASSERT_EQ(out.kind, FetchOutcome::Kind::Received) << out.error;
    // The local file is MYBBS.REP, but the upload arrives under the id with .rep in lower case.
    EXPECT_EQ(orvtest::readWhole(root + "/incoming/MYBBS.rep"),
              tls ? "sent over TLS" : "sent in the clear");
    EXPECT_EQ(orvtest::readWhole(places.down + "/MYBBS.QWK"), packet);
  }
  // A certificate of its own without its pin is not trusted; a wrong pin
  // does not match.
  auto vsftpd = NetServer::vsftpd(root, &certificate);
  ASSERT_TRUE(vsftpd);
  FetchOutcome out = run(entry("MYBBS ftpes://127.0.0.1:PORT/incoming/ anonymous", vsftpd->port()));
  EXPECT_NE(out.error.find("is not trusted"), std::string::npos) << out.error;
  out =
      run(entry("MYBBS ftpes://127.0.0.1:PORT/incoming/ anonymous "
                "pin=sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=",
                vsftpd->port()));
  EXPECT_NE(out.error.find("does not match the pin in bbs.lst"), std::string::npos) << out.error;
  EXPECT_EQ(orvtest::sortedNames(places.down), std::vector<std::string>{"MYBBS.QWK"});
}

TEST_F(FetchJobTest, WebPageConfirmsReceiptOnlyOfAGoodPacket) {
  const std::string packet = packetBytes();
  serve(packet);
  dir.write("up/MYBBS.REP", "web replies");
  auto web =
      NetServer::python("ssjs", server, {"--cert", certificate.cert, "--key", certificate.key});
  ASSERT_TRUE(web);
  const std::string line = "MYBBS https://127.0.0.1:PORT/qwk.ssjs johndoe pin=" + certificate.pin;
  FetchOutcome out = run(entry(line, web->port()));
  ASSERT_EQ(out.kind, FetchOutcome::Kind::Received) << out.error;
  EXPECT_EQ(orvtest::readWhole(server + "/received-1.rep"), "web replies");
  EXPECT_EQ(orvtest::readWhole(places.down + "/MYBBS.QWK"), packet);
  EXPECT_FALSE(orvtest::exists(server + "/packet.qwk"));  // confirmed: deleted on the server
  // The receipt is a request of its own that states the packet's size in bytes; the server deletes
  // its packet on it, which the line above checks.
  EXPECT_NE(orvtest::readWhole(server + "/requests.log")
                .find("POST /qwk.ssjs?received=" + std::to_string(packet.size())),
            std::string::npos);
  out = run(entry(line, web->port()));
  EXPECT_EQ(out.kind, FetchOutcome::Kind::NoMail) << out.error;

  // Not a packet: shown, cut, and never confirmed.
  serve(std::string("<html>\x1b[31mNot today</html>") + std::string(200, 'x'));
  out = run(entry(line, web->port()));
  EXPECT_EQ(out.kind, FetchOutcome::Kind::Failed);
  EXPECT_NE(out.error.find("MYBBS: what came is not a packet: \"<html>^[[31mNot today</html>xxx"),
            std::string::npos)
      << out.error;
  EXPECT_NE(out.error.find("...\""), std::string::npos) << out.error;
  EXPECT_TRUE(orvtest::exists(server + "/packet.qwk"));
  EXPECT_EQ(orvtest::sortedNames(places.down), std::vector<std::string>{"MYBBS.QWK"});

  // A wrong password, and no pin for the certificate of its own.
  out = run(entry(line, web->port()), "johndoe", "wrong");
  EXPECT_EQ(out.error.rfind("MYBBS: the BBS refused the login of johndoe", 0), 0u) << out.error;
  out = run(entry("MYBBS https://127.0.0.1:PORT/qwk.ssjs johndoe", web->port()));
  EXPECT_NE(out.error.find("is not trusted"), std::string::npos) << out.error;
}

// With --pending the server turns the reply packet away, so no packet is fetched and the reply
// stays. With --wrong-size it turns down the receipt: the packet has already been saved by then
// and is kept, although the outcome is Failed.
TEST_F(FetchJobTest, WebPageRefusalsKeepTheReplies) {
  struct {
    std::vector<std::string> flags;
    const char* said;
    bool packetKept;
  } cases[] = {
      {{"--pending"}, "MYBBS: an earlier reply packet is still pending on the BBS", false},
      {{"--wrong-size"}, "does not match what it sent (size mismatch)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    serve(packetBytes());
    orvtest::removeAll(places.down + "/MYBBS.QWK");
    std::vector<std::string> args = {"--cert", certificate.cert, "--key", certificate.key};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    auto web = NetServer::python("ssjs", server, args);
    ASSERT_TRUE(web);
    // The reply of the first case is still in up when the second case starts; the second job finds
    // it there.
    if (!c.packetKept) dir.write("up/MYBBS.REP", "waiting");
    FetchOutcome out = run(
        entry("MYBBS https://127.0.0.1:PORT/qwk.ssjs johndoe pin=" + certificate.pin, web->port()));
    EXPECT_EQ(out.kind, FetchOutcome::Kind::Failed);
    EXPECT_NE(out.error.find(c.said), std::string::npos) << out.error;
    EXPECT_EQ(orvtest::exists(places.down + "/MYBBS.QWK"), c.packetKept);
    if (!c.packetKept) {
      EXPECT_EQ(orvtest::readWhole(places.up + "/MYBBS.REP"), "waiting");
    }
  }
}

TEST_F(FetchJobTest, ApiLogsInSendsTheRepliesAndGivesThePacket) {
  const std::string packet = packetBytes();
  serve(packet);
  dir.write("up/V3.rep", "api replies");
  auto api =
      NetServer::python("api", server, {"--cert", certificate.cert, "--key", certificate.key});
  ASSERT_TRUE(api);
  const std::string line = "V3 https://127.0.0.1:PORT/api/qwk johndoe pin=" + certificate.pin;
  // The quote and the backslash are characters that break a quoted string when not escaped; the
  // expected answer is a plain refusal of the login, not a complaint about the request.
  FetchOutcome out = run(entry(line, api->port()), "johndoe", "p\"w\\d");
  EXPECT_EQ(out.kind, FetchOutcome::Kind::Failed);  // the server's password is "secret"
  EXPECT_EQ(out.error.rfind("V3: the BBS refused the login of johndoe", 0), 0u) << out.error;
  EXPECT_EQ(orvtest::readWhole(places.up + "/V3.rep"), "api replies");

  out = run(entry(line, api->port()));
  ASSERT_EQ(out.kind, FetchOutcome::Kind::Received) << out.error;
  // The counts of posted and duplicate letters come from the server's answer to the upload. A
  // packet of 1234 bytes would read (1,234 bytes).
  EXPECT_EQ(out.summary(), "V3: sent V3.rep (2 posted, 1 duplicate); received V3.QWK (" +
                               grouped(static_cast<long long>(packet.size())) + " bytes)");
  EXPECT_EQ(orvtest::readWhole(server + "/received-1.rep"), "api replies");
  EXPECT_EQ(orvtest::readWhole(places.down + "/V3.QWK"), packet);
  out = run(entry(line, api->port()));
  EXPECT_EQ(out.kind, FetchOutcome::Kind::NoMail) << out.error;
  // Every request said who asks; none carried the password but the login.
  const std::string log = orvtest::readWhole(server + "/requests.log");
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

// The 90 given to the server has to come back in the message, so the wait is the server's and not
// a fixed number. Neither a packet nor a reply is put in place, as the limit ends the fetch first.
TEST_F(FetchJobTest, ApiRateLimitSaysTheWait) {
  auto api = NetServer::python(
      "api", server, {"--cert", certificate.cert, "--key", certificate.key, "--limited", "90"});
  ASSERT_TRUE(api);
  FetchOutcome out =
      run(entry("V3 https://127.0.0.1:PORT/api/qwk johndoe pin=" + certificate.pin, api->port()));
  EXPECT_EQ(out.error, "V3: the BBS asks to wait 90 seconds before the next try (rate-limited).");
}

// The name comes from the server here, not from the id with .QWK. MYBBS.SU1 is taken in down, so
// the last character counts up and the packet becomes MYBBS.SU2, while the older file keeps its
// bytes.
TEST_F(FetchJobTest, BlueWavePacketKeepsTheNameTheServerGave) {
  orvtest::BlueWavePacket p;
  p.base = "MYBBS";
  const std::string path = dir.file("made.su1");
  ASSERT_TRUE(orvtest::Archiver::writePacket(orvtest::BlueWavePacketBuilder(p).files(),
                                             orvtest::ArchiveKind::Zip, path)
                  .ok());
  const std::string bytes = orvtest::readWhole(path);
  dir.write("down/MYBBS.SU1", "an older packet");
  serve(bytes);
  dir.write("up/MYBBS.NEW", "blue wave replies");
  auto api = NetServer::python(
      "api", server, {"--cert", certificate.cert, "--key", certificate.key, "--name", "MYBBS.SU1"});
  ASSERT_TRUE(api);
  FetchOutcome out = run(
      entry("MYBBS https://127.0.0.1:PORT/api/qwk johndoe pin=" + certificate.pin, api->port()));
  ASSERT_EQ(out.kind, FetchOutcome::Kind::Received) << out.error;
  EXPECT_EQ(out.packet, "MYBBS.SU2");
  EXPECT_EQ(orvtest::readWhole(places.down + "/MYBBS.SU2"), bytes);
  EXPECT_EQ(orvtest::readWhole(places.down + "/MYBBS.SU1"), "an older packet");
  EXPECT_EQ(orvtest::readWhole(server + "/received-1.rep"), "blue wave replies");
  ASSERT_EQ(sentNames().size(), 1u);
  EXPECT_TRUE(orv::endsWithNoCase(sentNames()[0], ".NEW"));
}

// The server is started with a delay of 4 against the entry's timeout of 1 second, while run()
// waits up to 20 seconds. The job thus has to end by its own timeout and not by the cancel in
// run().
TEST_F(FetchJobTest, SilenceLongerThanTheTimeoutEndsTheFetch) {
  serve(packetBytes());
  auto web = NetServer::python(
      "ssjs", server, {"--cert", certificate.cert, "--key", certificate.key, "--delay", "4"});
  ASSERT_TRUE(web);
  FetchOutcome out =
      run(entry("MYBBS https://127.0.0.1:PORT/qwk.ssjs johndoe timeout=1 pin=" + certificate.pin,
                web->port()));
  EXPECT_EQ(out.error.rfind("MYBBS: timed out while fetching the packet", 0), 0u) << out.error;
  EXPECT_TRUE(orvtest::sortedNames(places.down).empty());
}

TEST_F(FetchJobTest, CancelInTheMiddleRemovesThePartialPacket) {
  // The zeros after the packet make it long enough that, at the server's reduced rate, it cannot
  // arrive before the loop sees the receiving step.
  serve(packetBytes() + std::string(300000, '\0'));
  auto web = NetServer::python(
      "ssjs", server, {"--cert", certificate.cert, "--key", certificate.key, "--rate", "20000"});
  ASSERT_TRUE(web);
  dir.write("up/MYBBS.REP", "stays");
  orv::BbsEntry bbs =
      entry("MYBBS https://127.0.0.1:PORT/qwk.ssjs johndoe pin=" + certificate.pin, web->port());
  orv::FetchJob job(bbs, places, "johndoe", "secret");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Ends on the receiving step, on the job's own end or at the deadline; the ASSERT below tells
  // the first from the other two.
  while (job.step(20) && job.progress().step != "receiving" &&
         std::chrono::steady_clock::now() < end) {
  }
  ASSERT_EQ(job.progress().step, "receiving");
  EXPECT_GT(job.progress().bytes, 0);
  job.cancel();
  EXPECT_EQ(job.outcome().kind, FetchOutcome::Kind::Cancelled);
  EXPECT_EQ(orvtest::sortedNames(places.down), std::vector<std::string>{});
  EXPECT_EQ(job.outcome().sent, std::vector<std::string>{"MYBBS.REP"});  // sent before the packet
}

TEST_F(FetchJobTest, FullDiskLeavesNoPartialFile) {
  SmallFilesystem small(places.down, 64);
  if (!small.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
  // The padding takes the packet past what the small file system holds; it follows a real packet,
  // so the start is still that of a packet.
  serve(packetBytes() + std::string(200000, 'z'));
  auto web =
      NetServer::python("ssjs", server, {"--cert", certificate.cert, "--key", certificate.key});
  ASSERT_TRUE(web);
  FetchOutcome out = run(
      entry("MYBBS https://127.0.0.1:PORT/qwk.ssjs johndoe pin=" + certificate.pin, web->port()));
  EXPECT_EQ(out.kind, FetchOutcome::Kind::Failed);
  EXPECT_NE(out.error.find("No space left on device"), std::string::npos) << out.error;
  EXPECT_EQ(orvtest::sortedNames(places.down), std::vector<std::string>{});
  EXPECT_TRUE(orvtest::exists(server + "/packet.qwk"));  // never confirmed
}

// The last character of the extension gives way to a digit that counts up: QWK, QW1, QW2, QW3, and
// SU1 to SU2. Names are compared without regard to case, so mybbs.qwk blocks MYBBS.QWK. After 9
// there is no further name, and the empty string tells the caller so.
TEST(FetchNames, FreePacketNameNeverReplacesAFile) {
  TempDir dir;
  struct {
    std::vector<const char*> there;
    const char* wanted;
    const char* free;
  } cases[] = {
      {{}, "MYBBS.QWK", "MYBBS.QWK"},
      {{"mybbs.qwk"}, "MYBBS.QWK", "MYBBS.QW1"},
      {{"MYBBS.QWK", "MYBBS.QW1", "MYBBS.qw2"}, "MYBBS.QWK", "MYBBS.QW3"},
      {{"MYBBS.SU1"}, "MYBBS.SU1", "MYBBS.SU2"},
      {{"MYBBS.SU9"}, "MYBBS.SU9", ""},
  };
  for (const auto& c : cases) {
    orvtest::removeAll(dir.path() + "/d");
    dir.makeDir("d");
    for (const char* name : c.there) dir.write(std::string("d/") + name, "x");
    EXPECT_EQ(orv::FetchJob::freePacketName(dir.file("d"), c.wanted), c.free) << c.wanted;
  }
  dir.write("d/mybbs.rep", "");
  dir.write("d/MYBBS.NEW", "");
  dir.write("d/MYBBS.REP.bak", "");
  dir.write("d/OTHER.REP", "");
  // The id matches in any case and the extension must be .NEW or .REP at the very end, so
  // MYBBS.REP.bak is left out, as is MYBBS.SU9 from the last case. The names come back as they are
  // on disk, with MYBBS.NEW ahead of mybbs.rep.
  EXPECT_EQ(orv::FetchJob::replyPackets(dir.file("d"), "MyBbs"),
            (std::vector<std::string>{"MYBBS.NEW", "mybbs.rep"}));
}

}  // namespace
