// Orvandel - config/BbsListExample.cc

#include "config/BbsListExample.h"

#include <cstdio>

#include "core/FileUtil.h"
#include "platform/Files.h"

namespace orv {

// Puts a commented starter list in place for a user to fill in, unless something is already there.
// Start-up calls the writer after a new rc file was made and carries on whatever it returns.
const char* const kBbsListExample =
    "# The BBSes Orvandel fetches packets from and sends reply packets to:\n"
    "# \"Send and Fetch Mail\" on the service list, or orvandel --fetch.\n"
    "#\n"
    "# One BBS a line: NAME URL [USER] [key=value ...]\n"
    "#   NAME  the BBS id, the name of its packets (NAME.QWK) and replies (NAME.REP)\n"
    "#   URL   ftp://host[:port]/           plain FTP (not encrypted)\n"
    "#         ftpes://host[:port]/         FTP with TLS (AUTH TLS)\n"
    "#         ftps://host[:port]/          FTP over TLS from the start\n"
    "#         https://host[:port]/path/qwk.ssjs   a web server's QWK page\n"
    "#         https://host[:port]/api/qwk  a BBS's QWK API\n"
    "#   USER  your login there\n"
    "# Keys:\n"
    "#   pin=sha256//<base64>  the server's public key, for a certificate of its own\n"
    "#   timeout=<seconds>     how long the BBS may take to pack your mail (600)\n"
    "#   insecure=yes          the password may go over ftp:// or http:// unencrypted\n"
    "# Passwords: in ~/.netrc (machine HOST login USER password PASS), or asked\n"
    "# once a run and kept in memory only.\n"
    "#\n"
    "# MYBBS ftpes://bbs.example.org/ johndoe\n"
    "# OTHER https://other.example.net/api/qwk johndoe pin=sha256//AAAA...=\n";

bool writeBbsListExample(const std::string& path, bool verbose) {
  platform::FileStatus status;
  // Anything found at the path counts as done, so a list the user has edited is never overwritten.
  if (platform::statFile(path, &status)) return true;
  if (verbose) {
    std::printf("Creating %s...\n", dosPath(path).c_str());
    std::fflush(stdout);
  }
  // Owner-only: the list may come to hold a password.
  if (!platform::createPrivateFile(path)) return false;
  // "wb" empties an existing file but leaves its permissions, so the owner-only mode set above
  // holds.
  platform::FilePtr file = platform::openFile(path, "wb");
  if (!file) return false;
  const bool written = std::fputs(kBbsListExample, file.get()) >= 0;
  // The close stands first so that it runs even after a failed write; it also flushes the buffer,
  // where a full disk may first show. release() keeps FilePtr from closing again.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace orv
