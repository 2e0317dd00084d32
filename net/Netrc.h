// Orvandel - net/Netrc.h
// Logins from ~/.netrc: "machine HOST login USER password PASS" entries
// (and a "default" one), as ftp and curl read them.

#pragma once

#include <optional>
#include <string>

namespace orv {

struct NetrcLogin {
  std::string login;
  std::string password;
};

// The login of text (a .netrc) for host: the first "machine host" entry
// whose login is user (any login when user is empty), else the "default"
// entry. None when there is none or it has no password.
std::optional<NetrcLogin> netrcLogin(const std::string& text, const std::string& host,
                                     const std::string& user);

// The .netrc of the user: $NETRC, else ~/.netrc. Where the file can be read
// by others and holds a password for host, *refusal says so and nothing is
// taken from it (as ftp does).
std::optional<NetrcLogin> userNetrcLogin(const std::string& host, const std::string& user,
                                         std::string* refusal);

}  // namespace orv
