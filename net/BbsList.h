// Orvandel - net/BbsList.h
// The BBS list, bbs.lst in the mail directory: one BBS a line,
// "NAME URL [USER] [key=value ...]", '#' comments. It says where each BBS
// serves its packets and takes its reply packets, and how.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/BbsListExample.h"

namespace orv {

// How a BBS is reached.
enum class BbsKind : int {
  Ftp,          // ftp:// (plain)
  FtpExplicit,  // ftpes://: AUTH TLS on the control port
  FtpImplicit,  // ftps://: TLS from the first byte
  Web,          // http(s)://host/path/qwk.ssjs: GET the packet, POST the replies
  Api,          // https://host/api/qwk: a login that gives a token, then packet and reply
};

struct BbsEntry {
  std::string name;  // the packets' BBS id: the stem of NAME.QWK and NAME.REP
  std::string url;   // as the line gives it
  BbsKind kind = BbsKind::Ftp;
  std::string host;                     // from the URL
  int port = 0;                         // from the URL; 0: the scheme's own
  std::string user;                     // the login; empty: from ~/.netrc
  std::string pin;                      // pin=: "sha256//<base64>" of the server's public key
  int timeout = 600;                    // timeout=: seconds the BBS may take to pack
  bool insecure = false;                // insecure=yes: a plain BBS may get the password
  std::optional<std::string> password;  // password= (only from a file others cannot read)
  int line = 0;                         // its line in the file, from 1

  // The connection is encrypted (every kind but ftp:// and http://).
  bool encrypted() const;
  // "FTP", "FTPS", "Web", "API": the kind of connection as the list shows it.
  const char* kindName() const;
};

struct BbsFile {
  std::vector<BbsEntry> entries;      // in the order of the file
  std::vector<std::string> problems;  // lines that could not be used, in plain words
};

// The entries of text (the content of bbs.lst). othersCanRead: the file can
// be read by other users, so that a password= key in it is refused (the
// BBS is left out, with a problem that says why). path names the file in
// the problems.
BbsFile parseBbsList(const std::string& text, const std::string& path, bool othersCanRead);

// Reads the list at path; none when the file is not there or cannot be
// read (*reason then says why, "" when it is simply missing).
std::optional<BbsFile> readBbsList(const std::string& path, std::string* reason = nullptr);

// Adds " insecure=yes" to the line of the BBS name in the file at path,
// keeping every other byte; false when it could not be written.
bool markInsecure(const std::string& path, const std::string& name, std::string* reason = nullptr);

}  // namespace orv
