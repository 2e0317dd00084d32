// Orvandel - platform/AtomicFile.h
// Rewriting a file the safe way: the new content goes to a new file beside
// the old one, which it replaces (by a rename) only once it is complete and
// on the disk. A full disk, an error or a kill on the way leaves the old file
// as it was.

#pragma once

#include <cstdio>
#include <string>

namespace orv {

namespace platform {

class AtomicFile {
 public:
  // Creates the new file beside path (same directory, a name of its own that
  // begins with "." so that no listing of the reader shows it). A symbolic
  // link at path makes it fail: it is neither followed nor replaced.
  explicit AtomicFile(const std::string& path);
  // Removes the new file unless commit replaced the old one with it.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // The stream to write the new content to; nullptr when the new file could
  // not be made (error tells why).
  std::FILE* stream() const { return file_; }
  // Writes the bytes; false on a write error (remembered for commit).
  bool write(const void* data, std::size_t size);
  bool write(const std::string& text) { return write(text.data(), text.size()); }
  // Flushes the new file to the disk and renames it over path, keeping the
  // permission bits of the old file. False, with the old file untouched and
  // the new one removed, when any step (or an earlier write) failed.
  bool commit();
  // The system's reason for the first failure ("No space left on device").
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  void fail(int err);

  std::string path_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  bool done_ = false;
  std::string error_;
};

// Replaces the content of path with content the safe way; false (reason in
// *reason when given) with the old file untouched.
bool replaceFile(const std::string& path, const std::string& content,
                 std::string* reason = nullptr);

}  // namespace platform

}  // namespace orv
