// Orvandel - platform/FileWindow.cc

#include "platform/FileWindow.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/ReadAt.h"

namespace orv {

namespace platform {

// Serves pieces of a file from one read-only mapping that is moved on demand, with a copy in
// spill_ as the way out. view clips the request to size_, reuses the mapping when the piece lies
// wholly inside it, else calls mapAround, and turns to readAt when that fails. read is a copying
// layer over view. The window is raised to at least two pages, so a piece of up to one page fits
// wherever it starts.
FileWindow::FileWindow(std::FILE* file, std::size_t window) : file_(file) {
  long page = sysconf(_SC_PAGESIZE);
  page_ = page > 0 ? static_cast<std::size_t>(page) : 4096;
  window_ = window < 2 * page_ ? 2 * page_ : window;
  struct stat st;
  if (file_ && fstat(fileno(file_), &st) == 0 && S_ISREG(st.st_mode)) size_ = st.st_size;
}

FileWindow::~FileWindow() { unmap(); }

void FileWindow::unmap() {
  if (map_) munmap(map_, mapLength_);
  map_ = nullptr;
  mapLength_ = 0;
}

bool FileWindow::mapAround(long long offset, std::size_t n) {
  unmap();
  // The page start may lie up to page_ - 1 bytes before offset. With pages of 4096 and a window of
  // 8192, n may be at most 4096.
  if (n > window_ - page_) return false;  // would not fit behind the page start
  // mmap takes only page-aligned file offsets: with pages of 4096, offset 10000 gives start 8192.
  long long start = offset - offset % static_cast<long long>(page_);
  long long left = size_ - start;
  std::size_t length =
      left < static_cast<long long>(window_) ? static_cast<std::size_t>(left) : window_;
  void* p = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fileno(file_), static_cast<off_t>(start));
  if (p == MAP_FAILED) return false;
  map_ = static_cast<unsigned char*>(p);
  mapStart_ = start;
  mapLength_ = length;
  return true;
}

const unsigned char* FileWindow::view(long long offset, std::size_t n, std::size_t* got) {
  *got = 0;
  if (!file_ || offset < 0 || offset >= size_ || n == 0) return nullptr;
  if (static_cast<long long>(n) > size_ - offset) n = static_cast<std::size_t>(size_ - offset);
  bool inside =
      map_ && offset >= mapStart_ &&
      offset + static_cast<long long>(n) <= mapStart_ + static_cast<long long>(mapLength_);
  if (inside || mapAround(offset, n)) {
    *got = n;
    countPiecesRead(n);
    return map_ + (offset - mapStart_);
  }
  spill_.resize(n);
  *got = readAt(file_, offset, spill_.data(), n);
  return *got ? spill_.data() : nullptr;
}

bool FileWindow::read(long long offset, void* out, std::size_t n) {
  if (n == 0) return true;
  std::size_t got = 0;
  const unsigned char* p = view(offset, n, &got);
  if (!p || got != n) return false;
  std::memcpy(out, p, n);
  return true;
}

}  // namespace platform

}  // namespace orv
