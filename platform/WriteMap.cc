// Orvandel - platform/WriteMap.cc

#include "platform/WriteMap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace orv {

namespace platform {

// Gives an open file its full length and disk blocks and maps it shared, so that bytes stored
// through data() reach the file itself; a step that fails leaves data_ null, which ok() reports
// unless n is 0.
WriteMap::WriteMap(std::FILE* file, std::size_t n) : file_(file), size_(n) {
  if (n == 0) return;
  const int fd = fileno(file);
  if (std::fflush(file) != 0 || ftruncate(fd, static_cast<off_t>(n)) != 0 ||
      posix_fallocate(fd, 0, static_cast<off_t>(n)) != 0)
    return;
  void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p != MAP_FAILED) data_ = static_cast<char*>(p);
}

WriteMap::~WriteMap() {
  if (data_) munmap(data_, size_);
}

bool WriteMap::cancel() {
  if (data_) munmap(data_, size_);
  // Null keeps the destructor from unmapping the same range a second time.
  data_ = nullptr;
  return ftruncate(fileno(file_), 0) == 0 && std::fseek(file_, 0, SEEK_SET) == 0;
}

}  // namespace platform

}  // namespace orv
