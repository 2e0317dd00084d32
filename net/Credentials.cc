// Orvandel - net/Credentials.cc

#include "net/Credentials.h"

#include "net/Netrc.h"
#include "platform/Privacy.h"

namespace orv {

// Looks up the login for a BBS in its own entry, then among the passwords kept under its name,
// then in the netrc, and wipes a kept password's bytes before its map entry goes.
PasswordCache::PasswordCache() = default;

PasswordCache::~PasswordCache() { clear(); }

Login PasswordCache::loginOf(const BbsEntry& bbs) const {
  Login login;
  login.user = bbs.user;
  if (bbs.password) {
    login.password = *bbs.password;
    return login;
  }
  if (auto kept = passwords_.find(bbs.name); kept != passwords_.end()) {
    login.password = kept->second;
    return login;
  }
  if (std::optional<NetrcLogin> netrc = userNetrcLogin(bbs.host, bbs.user, &login.refusal)) {
    if (login.user.empty()) login.user = netrc->login;
    login.password = netrc->password;
    platform::wipe(netrc->password);
  }
  return login;
}

void PasswordCache::keep(const BbsEntry& bbs, const std::string& password) {
  if (!undumpable_) undumpable_ = std::make_unique<platform::Undumpable>();
  // The old value is wiped first, as a plain assignment could leave its bytes in freed memory.
  forget(bbs);
  passwords_[bbs.name] = password;
}

void PasswordCache::forget(const BbsEntry& bbs) {
  auto kept = passwords_.find(bbs.name);
  if (kept == passwords_.end()) return;
  platform::wipe(kept->second);
  passwords_.erase(kept);
}

void PasswordCache::clear() {
  for (auto& entry : passwords_) platform::wipe(entry.second);
  // The core dump guard goes last, once no password is held.
  passwords_.clear();
  undumpable_.reset();
}

}  // namespace orv
