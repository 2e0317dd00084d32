// Orvandel - platform/AtomicFile.cc

#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace orv {

namespace platform {

// Builds a file's new content in a temporary file in the target's own directory and renames it
// over the target at the end. The constructor makes the temporary file and its stream, write adds
// to it, and commit flushes, closes and renames. Errors go through fail, which keeps the first
// one, so a failed write also makes the later commit give up. The destructor clears away whatever
// an uncommitted object left.
AtomicFile::AtomicFile(const std::string& path) : path_(path) {
  std::string::size_type slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A symbolic link where the file belongs is neither followed nor replaced.
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    fail(ELOOP);
    return;
  }
  // For "/a/b.txt" this gives "/a/.b.txt.ovXXXXXX". mkostemp overwrites the six X's in place,
  // which is why a writable copy is passed.
  std::string pattern = dir + "." + name + ".ovXXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) {
    fail(errno);
    return;
  }
  temp_ = buf.data();
  // mkostemp makes the file owner-only; a file the reader rewrites keeps the
  // bits it had, a new one gets those of any file the user makes.
  struct stat st;
  mode_t mode;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    fail(errno);
    ::close(fd);
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

AtomicFile::~AtomicFile() {
  if (file_) std::fclose(file_);
  if (!done_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFile::fail(int err) {
  if (failed_) return;
  failed_ = true;
  // stdio can fail without setting errno; EIO then stands in, as the text for 0 would read like
  // success.
  error_ = std::strerror(err ? err : EIO);
}

bool AtomicFile::write(const void* data, std::size_t size) {
  if (!file_) return false;
  if (size == 0) return !failed_;
  errno = 0;
  if (std::fwrite(data, 1, size, file_) != size) fail(errno);
  return !failed_;
}

bool AtomicFile::commit() {
  if (!file_) return false;
  std::FILE* f = file_;
  // Cleared at once, so that neither the destructor nor a second commit touches the closed stream.
  file_ = nullptr;
  errno = 0;
  if (std::fflush(f) != 0) fail(errno);
  // fsync sees only what fflush has handed to the kernel, and must finish before the rename makes
  // the new content visible.
  if (!failed_ && ::fsync(::fileno(f)) != 0) fail(errno);
  errno = 0;
  if (std::fclose(f) != 0) fail(errno);
  if (!failed_ && ::rename(temp_.c_str(), path_.c_str()) != 0) fail(errno);
  if (failed_) {
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  done_ = true;
  return true;
}

bool replaceFile(const std::string& path, const std::string& content, std::string* reason) {
  AtomicFile file(path);
  file.write(content);
  bool ok = file.commit();
  if (!ok && reason) *reason = file.error();
  return ok;
}

}  // namespace platform

}  // namespace orv
