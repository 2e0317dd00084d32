// Orvandel - tests/support/TempDir.h
// A private temporary directory for one test, removed with everything in it
// when the object goes out of scope.

#pragma once

#include <string>

class TempDir {
 public:
  // Makes a new directory under TMPDIR (else /tmp); the test fails when it
  // cannot be made.
  TempDir();
  // Removes the directory tree and returns to the working directory that was
  // current when the object was made.
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory's path.
  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string file(const std::string& name) const;
  // Writes bytes to the file name below the directory (binary, replacing it)
  // and returns its path; subdirectories in name must exist.
  std::string write(const std::string& name, const std::string& bytes) const;
  // The whole content of the file name below the directory ("" when missing).
  std::string read(const std::string& name) const;
  // Makes the subdirectory name and returns its path.
  std::string makeDir(const std::string& name) const;

 private:
  std::string path_;
  std::string startDir_;
};
