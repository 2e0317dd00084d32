// Orvandel - app/FetchCommand.h
// orvandel --fetch [NAME...]: the round trip with the BBSes of the BBS list
// without a screen (for cron), one line a step on standard output.

#pragma once

#include <string>
#include <vector>

namespace orv {

struct Options;

// Runs the BBSes names (every one of the list when empty) one after the
// other. A plain ftp:// or http:// BBS is used only when its line has
// insecure=yes; nothing is asked. Returns the exit status: 0 when every
// BBS succeeded or had no new mail, 1 otherwise.
int runFetchCommand(const Options& options, const std::vector<std::string>& names);

}  // namespace orv
