// The BBS list: what each line gives, the lines refused and why, and the
// insecure=yes a first unencrypted use adds.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "net/BbsList.h"
#include "net/Netrc.h"
#include "net/OwnFile.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

namespace {

using orv::BbsKind;

TEST(BbsList, LinesGiveTheirEntries) {
  const std::string text =
      "# comment\n"
      "\n"
      "MYBBS ftpes://bbs.example.org/ johndoe   # explicit TLS\n"
      "PLAIN ftp://10.1.2.3:2121/qwk/ john insecure=yes\n"
      "IMPL ftps://[::1]:990/\n"
      "SYNC https://sync.example.net/qwk.ssjs john timeout=1200\n"
      "OPEN http://sync.example.net:8080/x/qwk.ssjs\n"
      "V3 https://v3.example.com:8443/api/qwk/ john pin=sha256//abc=\r\n";
  const orv::BbsFile list = orv::parseBbsList(text, "bbs.lst", false);
  EXPECT_TRUE(list.problems.empty()) << list.problems.front();
  struct {
    const char* name;
    BbsKind kind;
    const char* host;
    int port;
    const char* user;
    bool encrypted;
    const char* kindName;
  } expected[] = {
      {"MYBBS", BbsKind::FtpExplicit, "bbs.example.org", 0, "johndoe", true, "FTPS"},
      {"PLAIN", BbsKind::Ftp, "10.1.2.3", 2121, "john", false, "FTP"},
      {"IMPL", BbsKind::FtpImplicit, "::1", 990, "", true, "FTPS"},
      {"SYNC", BbsKind::Web, "sync.example.net", 0, "john", true, "HTTPS"},
      {"OPEN", BbsKind::Web, "sync.example.net", 8080, "", false, "HTTP"},
      {"V3", BbsKind::Api, "v3.example.com", 8443, "john", true, "API"},
  };
  // Must be fatal: the loop takes its bound from list.entries and indexes expected by it, so a
  // surplus entry would read past the table.
  ASSERT_EQ(list.entries.size(), std::size(expected));
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const orv::BbsEntry& e = list.entries[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(e.name, expected[i].name);
    EXPECT_EQ(e.kind, expected[i].kind);
    EXPECT_EQ(e.host, expected[i].host);
    EXPECT_EQ(e.port, expected[i].port);
    EXPECT_EQ(e.user, expected[i].user);
    EXPECT_EQ(e.encrypted(), expected[i].encrypted);
    EXPECT_STREQ(e.kindName(), expected[i].kindName);
  }
  EXPECT_TRUE(list.entries[1].insecure);
  EXPECT_FALSE(list.entries[0].insecure);
  EXPECT_EQ(list.entries[3].timeout, 1200);
  EXPECT_EQ(list.entries[0].timeout, 600);
  // The line ends in \r\n, and the \r must not stay on the pin, its last word.
  EXPECT_EQ(list.entries[5].pin, "sha256//abc=");
  EXPECT_EQ(list.entries[5].line, 8);
}

// A refused line adds one problem that names the file and the line, so exactly one is expected per
// case. The last case needs two lines: MYBBS is accepted and mybbs is then its duplicate, since
// ids are compared without regard to case.
TEST(BbsList, BadLinesAreLeftOutSayingWhy) {
  struct {
    const char* line;
    const char* said;
  } cases[] = {
      {"MYBBS", "MYBBS has no address"},
      {"MY.BBS ftp://h/", "is not a BBS id"},
      {"MYBBS gopher://h/", "gopher:// of gopher://h/ is not one the reader knows"},
      {"MYBBS bbs.example.org", "has no scheme"},
      {"MYBBS https://h/index.html", "ends neither in /qwk.ssjs nor in /api/qwk"},
      {"MYBBS http://h/api/qwk", "served over https:// only"},
      {"MYBBS ftp://h:99999/", "not a number from 1 to 65535"},
      {"MYBBS ftp://john:pw@h/", "holds a login"},
      {"MYBBS ftp://h/ john pin=md5//x", "pin= takes"},
      {"MYBBS ftp://h/ john timeout=soon", "timeout= takes seconds"},
      {"MYBBS ftp://h/ john colour=red", "the key colour= is not one"},
      {"MYBBS ftp://h/ john extra", "the word extra is neither"},
      {"MYBBS ftp://h/\nmybbs ftp://other/", "mybbs is listed twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const orv::BbsFile list = orv::parseBbsList(c.line, "/h/bbs.lst", false);
    ASSERT_EQ(list.problems.size(), 1u);
    EXPECT_NE(list.problems[0].find(c.said), std::string::npos) << list.problems[0];
    // rfind with position 0 can match at the start alone, which makes this a test of the prefix.
    EXPECT_EQ(list.problems[0].rfind("/h/bbs.lst line ", 0), 0u) << list.problems[0];
  }
}

// The same file is read twice with only its mode changed. At 0644 the whole entry is dropped, not
// just its password; at 0600 it is taken with the password.
TEST(BbsList, PasswordKeyIsRefusedWhileOthersCanReadTheFile) {
  TempDir dir;
  const std::string path = dir.write("bbs.lst", "MYBBS ftpes://h/ john password=pw\n");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  std::optional<orv::BbsFile> open = orv::readBbsList(path);
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->entries.empty());
  ASSERT_EQ(open->problems.size(), 1u);
  EXPECT_NE(open->problems[0].find("Permissions 0644 for '" + path + "' are too open"),
            std::string::npos)
      << open->problems[0];

  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  std::optional<orv::BbsFile> closed = orv::readBbsList(path);
  ASSERT_TRUE(closed);
  ASSERT_EQ(closed->entries.size(), 1u);
  EXPECT_EQ(closed->entries[0].password.value_or(""), "pw");
}

TEST(BbsList, MissingFileIsNoneWithoutReason) {
  TempDir dir;
  // Starts with a text so that the empty reason below proves the call cleared it.
  std::string reason = "unset";
  EXPECT_FALSE(orv::readBbsList(dir.file("bbs.lst"), &reason));
  EXPECT_EQ(reason, "");
  // A directory in its place is not read, and says so.
  dir.makeDir("dir.lst");
  EXPECT_FALSE(orv::readBbsList(dir.file("dir.lst"), &reason));
  EXPECT_EQ(reason, "not a regular file");
  // Nor a FIFO, whose open would wait for a writer, nor a file far too large.
  ASSERT_EQ(::mkfifo(dir.file("fifo.lst").c_str(), 0600), 0);
  EXPECT_FALSE(orv::readBbsList(dir.file("fifo.lst"), &reason));
  EXPECT_EQ(reason, "not a regular file");
  const std::string large = dir.write("large.lst", "");
  // truncate grows the empty file to one byte over the limit, so its size is the sole ground for
  // refusing it.
  ASSERT_EQ(::truncate(large.c_str(), orv::kOwnFileLimit + 1), 0);
  EXPECT_FALSE(orv::readBbsList(large, &reason));
  EXPECT_EQ(reason, "it is larger than 1 MiB");
}

// The example must parse without entries and without problems, so that a freshly written list
// changes nothing and brings no complaint. When the file is already there the call still answers
// true and leaves its text as it was.
TEST(BbsList, ExampleParsesToNothingAndIsNeverWrittenOverAFile) {
  EXPECT_TRUE(orv::parseBbsList(orv::kBbsListExample, "x", false).entries.empty());
  EXPECT_TRUE(orv::parseBbsList(orv::kBbsListExample, "x", false).problems.empty());
  TempDir dir;
  const std::string path = dir.write("bbs.lst", "MINE ftp://h/\n");
  EXPECT_TRUE(orv::writeBbsListExample(path));
  EXPECT_EQ(orvtest::readWhole(path), "MINE ftp://h/\n");
  EXPECT_TRUE(orv::writeBbsListExample(dir.file("new.lst")));
  EXPECT_EQ(orvtest::readWhole(dir.file("new.lst")), orv::kBbsListExample);
}

// insecure=yes goes after the last word of the line, ahead of the blanks before a trailing comment
// and ahead of \r\n. The id is matched without regard to case, so B finds the line of b, and a
// last line without a newline does not gain one.
TEST(BbsList, MarkInsecureAddsTheKeyToThatLineOnly) {
  struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"A ftp://a/ u\nB ftp://b/ u\n", "A ftp://a/ u\nB ftp://b/ u insecure=yes\n"},
      {"B ftp://b/   # old BBS\n", "B ftp://b/ insecure=yes   # old BBS\n"},
      {"b http://b/qwk.ssjs u\r\nC ftp://c/", "b http://b/qwk.ssjs u insecure=yes\r\nC ftp://c/"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.write("bbs.lst", c.before);
    EXPECT_TRUE(orv::markInsecure(path, "B"));
    EXPECT_EQ(orvtest::readWhole(path), c.after);
  }
  TempDir dir;
  const std::string path = dir.write("bbs.lst", "A ftp://a/\n");
  std::string reason;
  EXPECT_FALSE(orv::markInsecure(path, "B", &reason));
  EXPECT_EQ(orvtest::readWhole(path), "A ftp://a/\n");
}

// An empty user takes the first entry of the host, so john is given although jane also has an
// entry there. Asking for jane passes over john and finds BBS.example.org, as host names are
// compared without regard to case. The macdef body up to the empty line is skipped, and default
// answers for a host that has no entry.
TEST(Netrc, TheLoginOfTheHost) {
  const std::string text =
      "machine other.org login x password y\n"
      "machine bbs.example.org\n  login john\n  password \"s3 cr\\\"et\"\n"
      "machine BBS.example.org login jane password jpw\n"
      "macdef init\ncd /\n\n"
      "default login anonymous password guest\n";
  struct {
    const char* host;
    const char* user;
    const char* login;
    const char* password;
  } cases[] = {
      {"bbs.example.org", "", "john", "s3 cr\"et"},
      {"bbs.example.org", "jane", "jane", "jpw"},
      {"unknown.net", "", "anonymous", "guest"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " " + c.user);
    std::optional<orv::NetrcLogin> login = orv::netrcLogin(text, c.host, c.user);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->login, c.login);
    EXPECT_EQ(login->password, c.password);
  }
  // Another login than the one asked for does not count, nor one without a
  // password.
  EXPECT_FALSE(orv::netrcLogin(text, "bbs.example.org", "nobody"));
  EXPECT_FALSE(orv::netrcLogin("machine h login u\n", "h", ""));
}

}  // namespace
