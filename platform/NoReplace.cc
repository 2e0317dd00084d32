// Orvandel - platform/NoReplace.cc

#include "platform/NoReplace.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace orv {

namespace platform {

bool renameNoReplace(const std::string& from, const std::string& to, bool* taken,
                     std::string* reason) {
  if (taken) *taken = false;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // A file system without the flag: a hard link never replaces either.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return true;
    }
    error = errno;
  }
  if (taken) *taken = error == EEXIST;
  if (reason) *reason = ::strerror(error);
  return false;
}

}  // namespace platform

}  // namespace orv
