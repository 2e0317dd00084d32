// Orvandel - platform/WriteMap.h
// A file of the reader's private work directory filled through memory: its
// room is taken on the disk first (so a full disk is a failure here, never
// a fault when a page is written), then its pages are mapped, so that a
// large file can be made in place without a copy of it in the heap.

#pragma once

#include <cstddef>
#include <cstdio>

namespace orv {

namespace platform {

class WriteMap {
 public:
  // Makes the empty open file *file n bytes long and maps them; ok() false
  // when the room or the mapping could not be had.
  WriteMap(std::FILE* file, std::size_t n);
  ~WriteMap();
  WriteMap(const WriteMap&) = delete;
  WriteMap& operator=(const WriteMap&) = delete;

  bool ok() const { return data_ != nullptr || size_ == 0; }
  // Unmaps and makes the file empty again, its position at the start, for
  // the bytes to be written another way; false when that fails.
  bool cancel();
  char* data() { return data_; }
  std::size_t size() const { return size_; }

 private:
  std::FILE* file_;
  char* data_ = nullptr;
  std::size_t size_;
};

}  // namespace platform

}  // namespace orv
