// Orvandel - tests/support/SmallFilesystem.cc

#include "tests/support/SmallFilesystem.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <string>
#include <vector>

// Mounts a size-limited tmpfs on a directory, so that writes there run out of space early. The
// constructor records whether the mount worked, and the destructor unmounts only in that case;
// fill() then uses up the space and freeBytes() reports what is left.
SmallFilesystem::SmallFilesystem(const std::string& dir, int kilobytes) : dir_(dir) {
  std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
  mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallFilesystem::~SmallFilesystem() {
  // A lazy unmount works even while a file there is still open.
  if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
}

void SmallFilesystem::fill(const std::string& name) const {
  int fd = ::open((dir_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return;
  std::vector<char> block(4096, 'x');
  // Whole blocks first, then single bytes until nothing more fits.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // A block write fails once no part of it fits; single bytes then take up any remainder.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

long long SmallFilesystem::freeBytes() const {
  struct statvfs st;
  if (::statvfs(dir_.c_str(), &st) != 0) return -1;
  // f_bavail counts units of f_frsize: 16 free units of 4096 bytes give 65536. A failed query
  // gives -1.
  return static_cast<long long>(st.f_bavail) * static_cast<long long>(st.f_frsize);
}
