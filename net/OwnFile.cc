// Orvandel - net/OwnFile.cc

#include "net/OwnFile.h"

#include <cstdio>

#include "platform/Files.h"

namespace orv {

bool readOwnFile(const std::string& path, std::string* out, bool* missing, std::string* reason) {
  out->clear();
  platform::FileStatus status;
  const bool there = platform::statFile(path, &status);
  if (missing) *missing = !there;
  if (!there) return false;
  if (!status.isRegular) {
    if (reason) *reason = "not a regular file";
    return false;
  }
  platform::FilePtr file = platform::openRegularFile(path, "rb");
  if (!file) {
    if (reason) *reason = "it cannot be opened";
    return false;
  }
  char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (static_cast<long>(out->size() + n) > kOwnFileLimit) {
      out->clear();
      if (reason) *reason = "it is larger than 1 MiB";
      return false;
    }
    out->append(buffer, n);
  }
  if (std::ferror(file.get())) {
    if (reason) *reason = platform::ioErrorText();
    return false;
  }
  return true;
}

}  // namespace orv
