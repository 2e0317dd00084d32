// Orvandel - platform/ReadAt.cc

#include "platform/ReadAt.h"

#include <unistd.h>

#include <cerrno>

namespace orv {

namespace platform {

namespace {
// Reads file pieces with pread in a loop and adds the bytes obtained to one process-wide counter,
// which countPiecesRead also feeds.
unsigned long long piecesRead_ = 0;
}  // namespace

unsigned long long piecesRead() { return piecesRead_; }
void countPiecesRead(std::size_t n) { piecesRead_ += n; }

std::size_t readAt(std::FILE* file, long long offset, void* buf, std::size_t n) {
  if (!file || offset < 0) return 0;
  int fd = fileno(file);
  char* out = static_cast<char*>(buf);
  std::size_t done = 0;
  while (done < n) {
    ssize_t got = ::pread(fd, out + done, n - done,
                          static_cast<off_t>(offset + static_cast<long long>(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  piecesRead_ += done;
  return done;
}

}  // namespace platform

}  // namespace orv
