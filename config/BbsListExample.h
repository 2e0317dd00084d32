// Orvandel - config/BbsListExample.h
// The commented example of the BBS list (bbs.lst) written into the mail
// directory of a new user, beside the rc file's template.

#pragma once

#include <string>

namespace orv {

// The example: every line a comment, so that it lists no BBS.
extern const char* const kBbsListExample;

// Writes the example to path unless something is there (verbose: saying
// "Creating <path>..." first); true when the file is there afterwards.
bool writeBbsListExample(const std::string& path, bool verbose = false);

}  // namespace orv
