// Orvandel - platform/SharedFile.cc

#include "platform/SharedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace orv {

namespace platform {

namespace {

// Sets a record lock of type (F_WRLCK, F_UNLCK) on the range without
// waiting. An open file description lock where the system has them; they
// conflict with the process locks other programs take (fcntl, lockf).
bool setLock(int fd, short type, long long start, long long length, int* err) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(start);
  fl.l_len = static_cast<off_t>(length);
#ifdef F_OFD_SETLK
  if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
  if (errno != EINVAL) {
    *err = errno;
    return false;
  }
  fl.l_pid = 0;
#endif
  if (::fcntl(fd, F_SETLK, &fl) == 0) return true;
  *err = errno;
  return false;
}

}  // namespace

SharedFile::SharedFile(const std::string& path, Mode mode) : path_(path) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::Write: flags |= O_RDWR | O_NOFOLLOW; break;
    case Mode::OrCreate: flags |= O_RDWR | O_CREAT | O_NOFOLLOW; break;
  }
  // A FIFO would block the open.
  flags |= O_NONBLOCK;
  fd_ = ::open(path.c_str(), flags, 0666);
  if (fd_ < 0) {
    fail();
    return;
  }
  struct stat st;
  const bool examined = ::fstat(fd_, &st) == 0;
  if (!examined || !S_ISREG(st.st_mode)) {
    if (examined) errno = EINVAL;  // a directory, a FIFO, a device
    fail();
    ::close(fd_);
    fd_ = -1;
    return;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

SharedFile::~SharedFile() {
  unlock();
  if (fd_ >= 0) ::close(fd_);
}

bool SharedFile::fail() {
  error_ = std::strerror(errno ? errno : EIO);
  return false;
}

long long SharedFile::size() {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
    fail();
    return -1;
  }
  return static_cast<long long>(st.st_size);
}

bool SharedFile::readAt(long long offset, void* out, std::size_t n) {
  if (fd_ < 0 || offset < 0) return false;
  char* p = static_cast<char*>(out);
  std::size_t done = 0;
  while (done < n) {
    ssize_t got = ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail();
    if (got == 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool SharedFile::writeAt(long long offset, const void* data, std::size_t n) {
  if (fd_ < 0 || offset < 0) return false;
  const char* p = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < n) {
    ssize_t put = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return fail();
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

bool SharedFile::truncate(long long size) {
  if (fd_ < 0) return false;
  while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) return fail();
  }
  return true;
}

bool SharedFile::sync() {
  if (fd_ < 0) return false;
  if (::fsync(fd_) != 0 && errno != EINVAL) return fail();
  return true;
}

SharedFile::Locked SharedFile::lock(long long start, long long length, int waitMillis) {
  if (fd_ < 0) return Locked::Failed;
  if (locked_) unlock();
  struct timespec began;
  clock_gettime(CLOCK_MONOTONIC, &began);
  for (;;) {
    int err = 0;
    if (setLock(fd_, F_WRLCK, start, length, &err)) {
      locked_ = true;
      lockStart_ = start;
      lockLength_ = length;
      return Locked::Yes;
    }
    if (err != EACCES && err != EAGAIN && err != EINTR) {
      errno = err;
      fail();
      return Locked::Failed;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long spent =
        (now.tv_sec - began.tv_sec) * 1000LL + (now.tv_nsec - began.tv_nsec) / 1000000;
    if (spent >= waitMillis) {
      errno = err;
      fail();
      return Locked::InUse;
    }
    struct timespec pause = {0, 100 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

void SharedFile::unlock() {
  if (!locked_ || fd_ < 0) return;
  int err = 0;
  setLock(fd_, F_UNLCK, lockStart_, lockLength_, &err);
  locked_ = false;
}

}  // namespace platform

}  // namespace orv
