// Orvandel - config/Directories.h
// The data directories and the taglines file made at start.

#pragma once

#include <string>

namespace orv {

// The one tagline of the taglines file made for a new user.
extern const char* const kDefaultTagline;

// True when path is a directory that can be listed, or could be created
// (owner-only). When it has to be created and verbose is true,
// "Creating <path>...\n" is printed on standard output first.
bool ensureDir(const std::string& path, bool verbose);

// Makes sure the taglines file path exists: when it cannot be opened for
// reading, prints "Creating <path>...\n" and creates it with the default
// tagline. An existing file is never overwritten. True when the file is there.
bool ensureTaglines(const std::string& path);

}  // namespace orv
