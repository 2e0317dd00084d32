// Tests against JamNNTPd (Debian), a news server that reads JAM bases: the
// letters written into a base read right through it. The server listens on
// every address of the network namespace it runs in, so the test makes a
// namespace of its own with only the loopback device, starts the server on
// a free port there, and stops it by its PID.
//
// JamNNTPd 1.3 as Debian builds it for 64-bit systems takes an index
// record for 16 bytes (its record type has two 64-bit longs) where the
// file has 8: it counts half the messages and shows article n from index
// record 2 (n - 1). The letters are placed where it looks.

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "core/MailFlags.h"
#include "tests/drivers/jam/JamFixture.h"

extern char** environ;

using namespace orv;
using orvtest::JamArea;

namespace {

const char kServer[] = "/usr/sbin/jamnntpd";

// A network namespace of this test process alone, its loopback up; false
// when the system does not let the test make one.
bool ownLoopback() {
  if (unshare(CLONE_NEWNET) != 0) return false;
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return false;
  struct ifreq ifr;
  std::memset(&ifr, 0, sizeof ifr);
  std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = ioctl(s, SIOCGIFFLAGS, &ifr) == 0;
  ifr.ifr_flags |= IFF_UP;
  up = up && ioctl(s, SIOCSIFFLAGS, &ifr) == 0;
  close(s);
  return up;
}

// A port of 127.0.0.1 that nothing listens on.
int freePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = -1;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

// A connection to the server, with a time limit on every read.
class NntpClient {
 public:
  // Tries for up to five seconds while the server starts.
  explicit NntpClient(int port) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      fd_ = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<uint16_t>(port));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) break;
      close(fd_);
      fd_ = -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (fd_ >= 0) {
      timeval tv{5, 0};
      setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
  }
  ~NntpClient() {
    if (fd_ >= 0) close(fd_);
  }
  bool connected() const { return fd_ >= 0; }
  // One line of the server, without its CR LF; empty when none came.
  std::string line() {
    std::string out;
    char c;
    while (read(fd_, &c, 1) == 1) {
      if (c == '\n') break;
      if (c != '\r') out += c;
    }
    return out;
  }
  std::string ask(const std::string& command) {
    const std::string sent = command + "\r\n";
    if (write(fd_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) return "";
    return line();
  }
  // The lines up to the "." that ends a multi-line answer.
  std::string block() {
    std::string out;
    for (int i = 0; i < 1000; ++i) {
      std::string l = line();
      if (l == ".") break;
      out += l + "\n";
    }
    return out;
  }

 private:
  int fd_ = -1;
};

class JamNntpTest : public JamFixture {};

TEST_F(JamNntpTest, TheLettersWrittenReadThroughTheNewsServer) {
  if (access(kServer, X_OK) != 0) GTEST_SKIP() << "jamnntpd is not installed";
  if (!ownLoopback()) GTEST_SKIP() << "no network namespace of its own can be made here";
  JamArea::Message& m = bases["general"].message("Alice", "All", "Tea", "Who wants tea?\n");
  m.msgid = "2:240/7 11111111";
  m.origin = "2:240/7";
  bases["general"].message("Bob", "All", "Coffee", "Coffee, anyone?\n");
  open();
  const int general = area("general");
  for (const char* text : {"Me, please.\n\n--- tear\n", "And biscuits.\n"}) {
    LetterSet& set = letters(general);
    body(set, 0);
    PendingLetter p;
    p.target = general;
    p.from = "John Doe";
    p.to = "Alice";
    p.subject = "Re: Tea";
    p.replyTo = set.info(0).number();
    p.path = home.put("work/tea." + std::to_string(std::strlen(text)), text);
    areas().addReply(p, static_cast<long>(std::strlen(text)));
  }
  ASSERT_TRUE(core().saveRepliesOnLeaving().ok());
  core().close();

  const std::string groups =
      home.put("nntp.groups", "GENERAL A 2:240/1 " + baseDir() + "/general\n");
  const std::string allow = home.put("nntp.allow", "127.0.0.1 A A\n");
  const std::string users = home.put("nntp.users", "");
  // Code page 437 shown as Latin-1, as the package's own xlat file has it.
  const std::string xlat = home.put("nntp.xlat",
                                    "chsdir /usr/share/jamnntpd/xlat\n"
                                    "defaultread IBMPC\n"
                                    "read CP437 iso-8859-1 437_iso.chs\n"
                                    "readalias IBMPC CP437\n"
                                    "defaultpost iso-8859-1\n"
                                    "post iso-8859-1 IBMPC iso_437.chs\n");
  const int port = freePort();
  ASSERT_GT(port, 0);
  const std::string portText = std::to_string(port), log = home.path("nntp.log");
  const char* argv[] = {kServer,       "-p",         portText.c_str(), "-g", groups.c_str(), "-a",
                        allow.c_str(), "-u",         users.c_str(),    "-x", xlat.c_str(),   "-l",
                        log.c_str(),   "-noecholog", nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, kServer, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  std::string article, over;
  {
    NntpClient nntp(port);
    EXPECT_TRUE(nntp.connected()) << home.read("nntp.log");
    if (nntp.connected()) {
      const std::string welcome = nntp.line();
      EXPECT_EQ(welcome.substr(0, 3), "200") << welcome << "\n" << home.read("nntp.log");
      const std::string group = nntp.ask("GROUP GENERAL");
      EXPECT_EQ(group.substr(0, 4), "211 ") << group;
      // "211 count first last GENERAL": four messages are two to it, and
      // article 2 is index record 2, the first letter written.
      unsigned count = 0, first = 0, last = 0;
      std::sscanf(group.c_str(), "211 %u %u %u", &count, &first, &last);
      EXPECT_EQ(count, 2u) << group;
      EXPECT_EQ(last, 2u) << group;
      const std::string head = nntp.ask("ARTICLE 2");
      EXPECT_EQ(head.substr(0, 4), "220 ") << head;
      if (head.substr(0, 3) == "220") article = nntp.block();
      nntp.ask("QUIT");
    }
  }
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }

  EXPECT_NE(article.find("From: John Doe"), std::string::npos) << article;
  EXPECT_NE(article.find("Subject: Re: Tea"), std::string::npos) << article;
  EXPECT_NE(article.find("2:240/1.5"), std::string::npos) << article;
  EXPECT_NE(article.find("\nMe, please.\n"), std::string::npos) << article;
  EXPECT_NE(article.find(" * Origin: John Doe (2:240/1.5)"), std::string::npos) << article;
}

}  // namespace
