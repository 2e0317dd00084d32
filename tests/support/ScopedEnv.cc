// Orvandel - tests/support/ScopedEnv.cc

#include "tests/support/ScopedEnv.h"

#include <cstdlib>

namespace orvtest {

namespace {

// An empty optional stands for a variable that was not set, so the destructor removes such names
// again instead of leaving them empty.
void put(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    ::setenv(name.c_str(), value->c_str(), 1);
  else
    ::unsetenv(name.c_str());
}

}  // namespace

ScopedEnv::~ScopedEnv() {
  for (const auto& [name, value] : saved_) put(name, value);
}

ScopedEnv& ScopedEnv::set(const std::string& name, const std::optional<std::string>& value) {
  // Later calls for the same name keep the first saved value.
  if (!saved_.count(name)) {
    const char* old = std::getenv(name.c_str());
    saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  put(name, value);
  return *this;
}

}  // namespace orvtest
