// Orvandel - drivers/unixmail/MailboxDirectory.h
// A directory of mailboxes, as a mail user keeps them (~/Mail): each mail
// file and each Maildir in it is a mailbox of its own.

#pragma once

#include <string>
#include <vector>

namespace orv {

// True when path is a directory that holds mailboxes rather than being one
// (a directory that is no Maildir).
bool isMailboxDirectory(const std::string& path);

// The mailboxes of directory, by name: every Maildir in it, and every plain
// file that is empty or begins with a "From " line. Names that begin with a
// dot are passed over. Full paths; none when the directory cannot be read.
std::vector<std::string> mailboxesIn(const std::string& directory);

}  // namespace orv
