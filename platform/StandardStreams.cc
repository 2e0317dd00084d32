// Orvandel - platform/StandardStreams.cc

#include "platform/StandardStreams.h"

#include <unistd.h>

#include <cstdio>

namespace orv {

namespace platform {

// Points descriptor 1 at standard error, keeping a duplicate of the old target that the restoring
// call closes.
int divertStandardOutput() {
  std::fflush(stdout);
  int saved = ::dup(STDOUT_FILENO);
  if (saved < 0) return -1;
  if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    ::close(saved);
    return -1;
  }
  return saved;
}

void restoreStandardOutput(int handle) {
  if (handle < 0) return;
  // Buffered text must leave before the descriptor changes back.
  std::fflush(stdout);
  ::dup2(handle, STDOUT_FILENO);
  ::close(handle);
}

}  // namespace platform

}  // namespace orv
