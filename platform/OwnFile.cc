// Orvandel - platform/OwnFile.cc

#include "platform/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orv {

namespace platform {

// Opens and reads a file only when it is a regular one of at most limit bytes, and words a refusal
// for the user. openOwnFile examines the descriptor it has already opened, so that the check and
// the later reads concern the same file; it fills *check on every path, so check must not be null.
// readOwnFile builds on it, and ownFileMessage turns the resulting OwnFileCheck into text, empty
// for a missing or a ready file.
FilePtr openOwnFile(const std::string& path, long long limit, OwnFileCheck* check) {
  OwnFileCheck found;
  found.limit = limit;
  // O_NONBLOCK: opening a FIFO with no writer would wait for one.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR counts as missing too: a parent of the path is not a directory, so no such file can
    // exist.
    found.kind = errno == ENOENT || errno == ENOTDIR ? OwnFileCheck::Missing : OwnFileCheck::Failed;
    found.reason = std::strerror(errno);
    *check = found;
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    found.kind = OwnFileCheck::Failed;
    found.reason = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    found.kind = OwnFileCheck::NotRegular;
  } else {
    found.size = static_cast<long long>(st.st_size);
    found.kind = found.size > limit ? OwnFileCheck::TooLarge : OwnFileCheck::Ready;
  }
  *check = found;
  if (!found.ready()) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    check->kind = OwnFileCheck::Failed;
    check->reason = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  return FilePtr(f);
}

OwnFileCheck readOwnFile(const std::string& path, long long limit, std::string* out) {
  out->clear();
  OwnFileCheck check;
  FilePtr f = openOwnFile(path, limit, &check);
  if (!f) return check;
  out->reserve(static_cast<std::size_t>(check.size));
  char block[65536];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, f.get())) > 0) {
    // The file may have grown since its size was taken, so the limit is checked again before each
    // block is added.
    if (static_cast<long long>(out->size() + n) > limit) {
      out->clear();
      check.kind = OwnFileCheck::TooLarge;
      struct stat st;
      // When the size cannot be had or is back within the limit, limit + 1 is reported, so that
      // the message still names a number above the limit: 101 for a limit of 100.
      check.size = ::fstat(fileno(f.get()), &st) == 0 && st.st_size > limit
                       ? static_cast<long long>(st.st_size)
                       : limit + 1;
      return check;
    }
    out->append(block, n);
  }
  if (std::ferror(f.get())) {
    check.kind = OwnFileCheck::Failed;
    check.reason = std::strerror(errno ? errno : EIO);
    // What was read before the error is dropped, so a caller does not get half a file.
    out->clear();
  }
  return check;
}

std::string ownFileMessage(const std::string& path, const OwnFileCheck& check) {
  switch (check.kind) {
    case OwnFileCheck::NotRegular: return path + " is not a regular file: left alone.";
    case OwnFileCheck::TooLarge:
      return path + " is too large (" + std::to_string(check.size) + " bytes, at most " +
             std::to_string(check.limit) + "): left alone.";
    case OwnFileCheck::Failed: return path + " could not be read: " + check.reason + ".";
    default: return std::string();
  }
}

}  // namespace platform

}  // namespace orv
