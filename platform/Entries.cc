// Orvandel - platform/Entries.cc

#include "platform/Entries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/Files.h"

namespace orv {

namespace platform {

// Tests and removes directory entries by what lstat says, so a link counts as itself.
// removeIrregularEntries picks the entries to drop and hands each to removeTree, which empties a
// directory from the bottom up before rmdir.
bool isRegularEntry(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeTree(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0;
  bool ok = true;
  std::vector<std::string> names;
  if (listDirectory(path, &names)) {
    // The call stands left of && so that the remaining entries are still tried after one has
    // failed.
    for (const std::string& n : names) ok = removeTree(path + "/" + n) && ok;
  }
  return ::rmdir(path.c_str()) == 0 && ok;
}

bool removeIrregularEntries(const std::string& dir) {
  std::vector<std::string> names;
  if (!listDirectory(dir, &names)) return false;
  bool ok = true;
  for (const std::string& n : names) {
    std::string path = dir + "/" + n;
    if (n[0] == '.' || !isRegularEntry(path)) ok = removeTree(path) && ok;
  }
  return ok;
}

}  // namespace platform

}  // namespace orv
