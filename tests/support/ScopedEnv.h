// Orvandel - tests/support/ScopedEnv.h
// Sets or removes environment variables for the life of the object and puts
// the old values back afterwards.

#pragma once

#include <map>
#include <optional>
#include <string>

namespace orvtest {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  // Sets name to value; none removes it.
  ScopedEnv& set(const std::string& name, const std::optional<std::string>& value);

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace orvtest
