// Orvandel - tests/support/NetServer.h
// Servers the transfer tests start on 127.0.0.1 and stop again by their
// process id: vsftpd, and the small servers of tests/support/netservers.py
// that answer as a BBS's FTP server, its web page and its API do. Each
// ends by itself after its lifetime, should a test die first.

#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvtest {

// A self-signed certificate for 127.0.0.1 made with the openssl command,
// and the pin of its key as curl takes it ("sha256//<base64>").
struct TestCertificate {
  std::string cert;  // PEM file
  std::string key;   // PEM file
  std::string pin;
  // Makes one in dir; false when openssl failed.
  bool make(const std::string& dir);
};

class NetServer {
 public:
  // netservers.py KIND ROOT ARGS... through Debian's /usr/bin/python3; null
  // when it did not start listening within a few seconds.
  static std::unique_ptr<NetServer> python(const std::string& kind, const std::string& root,
                                           const std::vector<std::string>& args = {});
  // vsftpd serving root for anonymous logins (uploads allowed in its
  // subdirectories), with explicit TLS and session reuse required when
  // certificate is given.
  static std::unique_ptr<NetServer> vsftpd(const std::string& root,
                                           const TestCertificate* certificate);
  ~NetServer();  // SIGTERM to its process, then it is waited for
  NetServer(const NetServer&) = delete;
  NetServer& operator=(const NetServer&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }

  // Whether the programs the servers need are installed.
  static bool haveVsftpd();
  static bool havePyftpdlib();

 private:
  NetServer() = default;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string config_;  // a file written for the server, removed with it
};

// A port on 127.0.0.1 nothing listens on now.
int freePort();

}  // namespace orvtest
