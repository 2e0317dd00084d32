// Orvandel - platform/Environment.h
// The environment variables of the process.

#pragma once

#include <optional>
#include <string>

namespace orv {

namespace platform {

// The value of the environment variable name; none when it is not set.
std::optional<std::string> environmentValue(const char* name);
// Sets the environment variable name to value. False on failure.
bool setEnvironmentValue(const char* name, const std::string& value);
// Removes the environment variable name.
void removeEnvironmentValue(const char* name);

}  // namespace platform

}  // namespace orv
