// Orvandel - bench/Floors.h
// What the reader's work is compared with: the archiver unpacking the packet
// and nothing else, and a plain line-by-line read of a file.

#pragma once

#include <string>

namespace bench {

// Seconds for "unzip -j -o -qq packet" run in dir, started the way the
// reader starts its archivers; negative when the command failed.
double timeUnzip(const std::string& packet, const std::string& dir);

// The path of mutt when it is installed; empty when not.
std::string muttProgram();
// Seconds for mutt, in a terminal of its own (script(1)), from its start on
// the mailbox to its index shown and left again, with a muttrc of nothing
// but a folder in dir; negative when it failed.
double timeMutt(const std::string& mutt, const std::string& mailbox, const std::string& dir);

// Seconds for reading the file line by line (getdelim with lineEnd, the
// format's own line end), touching every byte; negative when it cannot be
// read. *lines gets the number of lines.
double timeLineRead(const std::string& path, char lineEnd, long* lines);

}  // namespace bench
