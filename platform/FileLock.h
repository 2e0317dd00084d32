// Orvandel - platform/FileLock.h
// An advisory lock on a file (flock) held while the object lives: two
// readers on one home find out about each other.

#pragma once

#include <string>

namespace orv {

namespace platform {

class FileLock {
 public:
  // Opens the existing file at path for reading and takes an exclusive lock
  // on it without waiting. held() tells whether it was taken.
  explicit FileLock(const std::string& path);
  // Gives the lock up.
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }
  // True when the lock could not be taken because another process holds it
  // (false when the file itself could not be made).
  bool heldElsewhere() const { return elsewhere_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  bool elsewhere_ = false;
};

}  // namespace platform

}  // namespace orv
