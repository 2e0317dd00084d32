// Orvandel - tests/support/SmallFilesystem.h
// A file system of a few kilobytes of its own, mounted on a directory for
// one test, so that a test can fill the disk under the reader. Mounting needs
// the privilege to do so (the super-user); tests skip, saying so, without it.

#pragma once

#include <string>

class SmallFilesystem {
 public:
  // Mounts a memory file system of kilobytes KiB on the existing, empty
  // directory dir. mounted() tells whether it worked.
  SmallFilesystem(const std::string& dir, int kilobytes);
  // Unmounts it (what was written there is gone).
  ~SmallFilesystem();
  SmallFilesystem(const SmallFilesystem&) = delete;
  SmallFilesystem& operator=(const SmallFilesystem&) = delete;

  bool mounted() const { return mounted_; }
  // Fills the file system up to the last byte with the file name.
  void fill(const std::string& name = "filler") const;
  // Bytes free.
  long long freeBytes() const;

 private:
  std::string dir_;
  bool mounted_ = false;
};
