// Orvandel - app/StartDirectory.h
// The first program-wide object: the working directory at start, which the
// program returns to however it ends, and the out-of-memory handler.

#pragma once

#include <string>

#include "platform/ExitCleanup.h"

namespace orv {

class StartDirectory {
 public:
  // The longest start directory the program works with.
  static constexpr std::size_t kMaxLength = 255;

  // Installs the out-of-memory handler (a failed allocation ends the program
  // with "Out of memory.") and records the working directory. Fatal with
  // "Path too long." when it has more than kMaxLength characters.
  StartDirectory();
  // Changes back to the recorded directory (also done on the fatal path).
  ~StartDirectory() = default;
  StartDirectory(const StartDirectory&) = delete;
  StartDirectory& operator=(const StartDirectory&) = delete;

  // The working directory at start.
  const std::string& path() const { return path_; }

  // Installs the out-of-memory handler alone. Safe to call more than once.
  static void installMemoryHandler();

 private:
  std::string path_;
  ExitCleanup restore_;  // declared last: runs while path_ still exists
};

}  // namespace orv
