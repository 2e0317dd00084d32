// Orvandel - platform/Environment.cc

#include "platform/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace orv {

namespace platform {

// Unset gives none, while set but empty gives an empty string; callers that treat both alike must
// test for it. The value is copied because a later change of the environment may invalidate
// getenv's pointer.
std::optional<std::string> environmentValue(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

bool setEnvironmentValue(const char* name, const std::string& value) {
  // The 1 replaces a value already set.
  return ::setenv(name, value.c_str(), 1) == 0;
}

void removeEnvironmentValue(const char* name) { ::unsetenv(name); }

std::string userName() {
  const uid_t uid = ::geteuid();
  if (const struct passwd* pw = ::getpwuid(uid); pw && pw->pw_name && pw->pw_name[0])
    return pw->pw_name;
  // A user id without a password entry is given as its number, so the name is not empty.
  return std::to_string(static_cast<unsigned long>(uid));
}

std::string temporaryDirectory() {
  for (const char* var : {"TMPDIR", "TEMP", "TMP"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset, and the next one is tried.
    if (v && *v) return v;
  }
  return "/tmp";
}

}  // namespace platform

}  // namespace orv
