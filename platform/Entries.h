// Orvandel - platform/Entries.h
// Directory entries by their own kind (symbolic links are not followed):
// what an archiver left in a work directory, and removing whole trees.

#pragma once

#include <string>

namespace orv {

namespace platform {

// True when path itself is a regular file (a symbolic link is not).
bool isRegularEntry(const std::string& path);
// Removes path: a file, link or device itself, a directory with everything in
// it (links inside are removed, never followed). False when something stayed.
bool removeTree(const std::string& path);
// Removes from dir every entry that is not a regular file, and every entry
// whose name begins with "." (no listing shows them and clearing a directory
// leaves them). False when dir cannot be listed or something stayed.
bool removeIrregularEntries(const std::string& dir);

}  // namespace platform

}  // namespace orv
