// Orvandel - platform/Environment.h
// The environment variables of the process, and who runs it.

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
// The login name of the user the process runs as; its number when the
// system knows no name for it.
std::string userName();
// The directory for temporary files: the first of TMPDIR, TEMP, TMP that is
// set and not empty, else "/tmp".
std::string temporaryDirectory();

}  // namespace platform

}  // namespace orv
