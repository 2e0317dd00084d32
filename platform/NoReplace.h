// Orvandel - platform/NoReplace.h
// Putting a file in place under a name only when nothing has that name.

#pragma once

#include <string>

namespace orv {

namespace platform {

// Renames from to to when nothing is at to (atomically: another file made
// meanwhile is never replaced). False when it could not be renamed; *taken
// is then true when something is at to.
bool renameNoReplace(const std::string& from, const std::string& to, bool* taken = nullptr,
                     std::string* reason = nullptr);

}  // namespace platform

}  // namespace orv
