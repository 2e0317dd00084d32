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

// The path of alpine when it is installed; empty when not.
std::string alpineProgram();
// Seconds for alpine, read only (-o), in a terminal of its own, from its
// start on the mailbox to its index shown and left again, with a home and
// a pinerc of its own in dir; negative when it failed.
double timeAlpine(const std::string& alpine, const std::string& mailbox, const std::string& dir);

// Seconds for "grep -c -i word file" (the count is not looked at); negative
// when grep could not be run.
double timeGrep(const std::string& word, const std::string& path);

// Seconds for "bsdtar -xOf packet > /dev/null" (every file inflated in
// memory, nothing written to a disk); negative when bsdtar is missing
// or failed.
double timeInflate(const std::string& packet);

// Seconds for reading the file line by line (getdelim with lineEnd, the
// format's own line end), touching every byte; negative when it cannot be
// read. *lines gets the number of lines.
double timeLineRead(const std::string& path, char lineEnd, long* lines);

}  // namespace bench
