// Orvandel - platform/FileLock.cc

#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace orv {

namespace platform {

FileLock::FileLock(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    held_ = true;
  } else {
    elsewhere_ = errno == EWOULDBLOCK;
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing gives the lock up
}

}  // namespace platform

}  // namespace orv
