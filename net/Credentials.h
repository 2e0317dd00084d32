// Orvandel - net/Credentials.h
// The login of a BBS: the user from its line or ~/.netrc, the password from
// its line (a file only its owner reads), ~/.netrc, or what the user typed
// earlier in this run. Passwords are kept in memory only, and wiped when
// they go; while one is held the process writes no core dump.

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "net/BbsList.h"

namespace orv {

namespace platform {
class Undumpable;
}

struct Login {
  std::string user;
  std::optional<std::string> password;  // none: it has to be asked
  std::string refusal;                  // why a password that is there is not used
};

// The passwords of one run.
class PasswordCache {
 public:
  PasswordCache();
  ~PasswordCache();  // every password wiped
  PasswordCache(const PasswordCache&) = delete;
  PasswordCache& operator=(const PasswordCache&) = delete;

  // The login of bbs as far as it is known: its line, ~/.netrc, this cache.
  Login loginOf(const BbsEntry& bbs) const;
  // Keeps password for bbs for the rest of the run.
  void keep(const BbsEntry& bbs, const std::string& password);
  // Forgets the password of bbs (a login it was refused with).
  void forget(const BbsEntry& bbs);
  // Wipes every password.
  void clear();

 private:
  std::map<std::string, std::string> passwords_;  // by BBS name
  std::unique_ptr<platform::Undumpable> undumpable_;
};

}  // namespace orv
