// Orvandel - tests/support/NetServer.cc

#include "tests/support/NetServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace orvtest {

namespace {

// Runs test servers as child processes on the loopback address and stops them when their NetServer
// is destroyed. The two factories learn the port differently: python() reads it from the child's
// output, while vsftpd() picks one first, writes it to a config file and tries to connect until it
// is answered. Both start the child through spawn, which makes it the leader of a process group
// that the destructor signals. If a start fails, dropping the half-built object does the same
// cleanup.
const char* const kPython = "/usr/bin/python3";

std::string script() { return std::string(ORV_SOURCE_DIR) + "/tests/support/netservers.py"; }

// Starts argv with its standard output on a pipe; the read end in *out.
pid_t spawn(const std::vector<std::string>& argv, int* out) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    // Input and error output go to /dev/null, so the pipe carries only what the server prints on
    // standard output.
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 2);
    ::close(fds[0]);
    ::close(fds[1]);
    // Its own process group, so that nothing it starts outlives it.
    ::setpgid(0, 0);
    // execv needs a null-terminated array of pointers. They point into the strings of argv, which
    // live until the program is replaced.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  *out = fds[0];
  // A failed fork gives -1, but a failed exec does not show here: the child exits with 127, and
  // the caller sees only a closed pipe or a port that does not answer.
  return pid;
}

// The "PORT n" line of the server, within seconds.
int readPort(int fd, int seconds) {
  // Collects the output across reads, since the line may arrive in pieces.
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    // Waits at most 100 ms at a time, so the deadline is checked even if the server stays silent.
    if (::poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // End of output means that the server has gone or closed its output, so there is no point in
    // waiting out the time.
    if (n <= 0) return 0;
    text.append(buffer, static_cast<size_t>(n));
    const size_t at = text.find("PORT ");
    // The line end must have arrived too: "PORT 80" followed by "80\n" would otherwise be taken as
    // port 80 instead of 8080.
    if (at != std::string::npos && text.find('\n', at) != std::string::npos)
      return std::atoi(text.c_str() + at + 5);
  }
  return 0;
}

bool accepts(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

}  // namespace

// Leaves sin_port at zero, which makes bind choose an unused port, and reads the choice back with
// getsockname. Returns 0 if either call fails.
int freePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

bool TestCertificate::make(const std::string& dir) {
  cert = dir + "/cert.pem";
  key = dir + "/key.pem";
  ChildOptions options;
  // The address is also given as subjectAltName, because TLS clients match an IP address against
  // that rather than the common name.
  ChildResult made = runChild({"/bin/sh", "-c",
                               "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
                               "-nodes -keyout '" +
                                   key + "' -out '" + cert +
                                   "' -days 2 -subj /CN=127.0.0.1 -addext "
                                   "subjectAltName=IP:127.0.0.1"},
                              options);
  if (made.status != 0) return false;
  // Hashes the public key in DER form, not the whole certificate, as that is what a curl pin
  // covers.
  ChildResult pinned = runChild({"/bin/sh", "-c",
                                 "openssl x509 -in '" + cert +
                                     "' -pubkey -noout | openssl pkey -pubin -outform der | "
                                     "openssl dgst -sha256 -binary | openssl enc -base64"},
                                options);
  if (pinned.status != 0) return false;
  // openssl ends its base64 output with a line end, which must not become part of the pin.
  std::string base64 = pinned.out;
  while (!base64.empty() && (base64.back() == '\n' || base64.back() == '\r')) base64.pop_back();
  pin = "sha256//" + base64;
  return true;
}

std::unique_ptr<NetServer> NetServer::python(const std::string& kind, const std::string& root,
                                             const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kPython, script(), kind, root};
  argv.insert(argv.end(), args.begin(), args.end());
  int out = -1;
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<NetServer> server(new NetServer);
  server->pid_ = spawn(argv, &out);
  if (server->pid_ < 0) return nullptr;
  server->port_ = readPort(out, 10);
  ::close(out);
  // Returning null destroys server, and its destructor stops the child.
  if (server->port_ == 0) return nullptr;
  return server;
}

std::unique_ptr<NetServer> NetServer::vsftpd(const std::string& root,
                                             const TestCertificate* certificate) {
  std::unique_ptr<NetServer> server(new NetServer);
  server->port_ = freePort();
  // Lies beside root, not inside it, so the file is not among those served.
  server->config_ = root + ".vsftpd.conf";
  std::ofstream conf(server->config_);
  conf << "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" << server->port_
       << "\nbackground=NO\nrun_as_launching_user=YES\nanonymous_enable=YES\nanon_root=" << root
       << "\nno_anon_password=YES\nanon_upload_enable=YES\nanon_other_write_enable=YES\n"
          "write_enable=YES\nlocal_enable=NO\nseccomp_sandbox=NO\npasv_enable=YES\n"
          "xferlog_enable=NO\nmax_clients=4\nidle_session_timeout=30\n";
  // With a certificate both logins and data connections must use TLS; without one TLS is off.
  if (certificate)
    conf << "ssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\n"
            "force_anon_data_ssl=YES\nrequire_ssl_reuse=YES\nssl_ciphers=HIGH\nrsa_cert_file="
         << certificate->cert << "\nrsa_private_key_file=" << certificate->key << "\n";
  else
    conf << "ssl_enable=NO\n";
  // Flushes the file, which has to be complete before vsftpd reads it.
  conf.close();
  int out = -1;
  server->pid_ = spawn({"/usr/sbin/vsftpd", server->config_}, &out);
  ::close(out);
  if (server->pid_ < 0) return nullptr;
  // 100 tries with 50 ms between them give the server about five seconds.
  for (int i = 0; i < 100; ++i) {
    if (accepts(server->port_)) return server;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

NetServer::~NetServer() {
  // Without a child pid_ is -1, and negating it would address process 1 instead of a group.
  if (pid_ > 0) {
    ::kill(-pid_, SIGTERM);  // its process group: vsftpd and its sessions
    int status = 0;
    // Allows about one second (40 times 25 ms) for a normal exit before SIGKILL. waitpid also
    // reaps the child, and pid_ = -1 then records that nothing is left to kill.
    for (int i = 0; i < 40; ++i) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    if (pid_ > 0) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
  }
  if (!config_.empty()) ::unlink(config_.c_str());
}

bool NetServer::haveVsftpd() { return ::access("/usr/sbin/vsftpd", X_OK) == 0; }

bool NetServer::havePyftpdlib() {
  // Asks the same interpreter that python() runs, since another one may have other modules.
  ChildResult r = runChild({kPython, "-c", "import pyftpdlib"}, ChildOptions());
  return r.status == 0;
}

}  // namespace orvtest
