// Orvandel - platform/SharedFile.h
// A file that other programs read and change at the same time (a message
// base a tosser writes into): read and written in pieces at offsets, cut
// back, flushed to the disk, and guarded by the system's record locks on a
// byte range, which the other programs take too.

#pragma once

#include <cstddef>
#include <string>

namespace orv {

namespace platform {

class SharedFile {
 public:
  enum class Mode {
    Read,      // an existing file, read only
    Write,     // an existing file, read and written
    OrCreate,  // read and written, made (mode 0666 less the umask) when missing
  };

  // Opens path; a symbolic link in the last component is not followed for
  // the modes that write, and only a regular file opens. ok() tells whether
  // it did, error() why not ("No such file or directory").
  SharedFile(const std::string& path, Mode mode);
  // Gives a lock up and closes the file.
  ~SharedFile();
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // The system's reason for the last failure.
  const std::string& error() const { return error_; }

  // The size of the file now; -1 when it cannot be told.
  long long size();
  // Exactly n bytes at offset into out; false when the file has fewer.
  bool readAt(long long offset, void* out, std::size_t n);
  // Writes the n bytes at offset (past the end the file grows); false when
  // not all of them could be written.
  bool writeAt(long long offset, const void* data, std::size_t n);
  bool writeAt(long long offset, const std::string& data) {
    return writeAt(offset, data.data(), data.size());
  }
  // Cuts the file to size bytes.
  bool truncate(long long size);
  // Flushes what was written to the disk.
  bool sync();

  // What lock() found.
  enum class Locked {
    Yes,     // the range is this file's until unlock()
    InUse,   // another program held it for the whole time allowed
    Failed,  // the system refused (error() says why)
  };
  // Locks length bytes at start for writing, trying again every tenth of
  // a second until waitMillis have passed. The lock belongs to this open
  // file, not to the process: closing another descriptor of the same file
  // does not give it up, and a second SharedFile on the file in the same
  // process is refused as another program would be.
  Locked lock(long long start, long long length, int waitMillis);
  // Gives the lock up (nothing when none is held).
  void unlock();

 private:
  bool fail();

  std::string path_;
  int fd_ = -1;
  std::string error_;
  bool locked_ = false;
  long long lockStart_ = 0;
  long long lockLength_ = 0;
};

}  // namespace platform

}  // namespace orv
