// Orvandel - platform/Environment.cc

#include "platform/Environment.h"

#include <cstdlib>

namespace orv {

namespace platform {

// Wraps the calls on the process environment; a value is copied into a string, and a variable set
// to nothing stays distinct from an unset one.
std::optional<std::string> environmentValue(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

bool setEnvironmentValue(const char* name, const std::string& value) {
  return ::setenv(name, value.c_str(), 1) == 0;
}

void removeEnvironmentValue(const char* name) { ::unsetenv(name); }

}  // namespace platform

}  // namespace orv
