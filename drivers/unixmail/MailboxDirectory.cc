// Orvandel - drivers/unixmail/MailboxDirectory.cc

#include "drivers/unixmail/MailboxDirectory.h"

#include <algorithm>
#include <cstring>

#include "core/FileUtil.h"
#include "drivers/unixmail/Maildir.h"
#include "platform/Files.h"

namespace orv {

namespace {

// A plain file that is empty or starts as a mailbox does.
bool looksLikeMailbox(const std::string& path) {
  platform::FilePtr file = platform::openRegularFile(path, "rb");
  if (!file) return false;
  char head[5];
  const size_t n = std::fread(head, 1, sizeof head, file.get());
  // A file of one to four bytes fails the size test, so memcmp is reached only when fread has
  // filled all five bytes.
  return n == 0 || (n == sizeof head && std::memcmp(head, "From ", sizeof head) == 0);
}

}  // namespace

bool isMailboxDirectory(const std::string& path) {
  return platform::isDirectory(path) && !Maildir::isMaildir(path);
}

std::vector<std::string> mailboxesIn(const std::string& directory) {
  std::vector<std::string> names;
  std::vector<std::string> found;
  if (!platform::listDirectory(directory, &names)) return found;
  // Sorted so that the result does not depend on the order in which the directory happens to be
  // listed.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name.empty() || name[0] == '.') continue;
    const std::string path = joinPath(directory, name);
    // The test depends on the kind of entry: a subdirectory must itself be a Maildir and is not
    // searched further, while anything else must open as a regular file and pass looksLikeMailbox.
    if (platform::isDirectory(path) ? Maildir::isMaildir(path) : looksLikeMailbox(path))
      found.push_back(path);
  }
  return found;
}

}  // namespace orv
