// Orvandel - platform/FileWindow.h
// Reading many small pieces of a large file that nobody else changes (the
// files of a packet unpacked in the reader's private work directory): the
// pieces are served from a window of the file mapped into memory, so that a
// letter header costs no system call, and only the bytes asked for are
// touched. The window moves as needed and stays small; a piece larger than
// the window is read with readAt.
//
// The file must not shrink while it is read this way (a mapped page past the
// end of a file can no longer be read): files other programs may rewrite, such
// as a mailbox or a BBS's message base, are read with readAt instead.

#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

namespace orv {

namespace platform {

class FileWindow {
 public:
  static constexpr std::size_t kDefaultWindow = std::size_t{1} << 20;

  // file is borrowed and must stay open while the window is used; its size
  // is taken now.
  explicit FileWindow(std::FILE* file, std::size_t window = kDefaultWindow);
  ~FileWindow();
  FileWindow(const FileWindow&) = delete;
  FileWindow& operator=(const FileWindow&) = delete;

  // Size of the file when the window was made.
  long long size() const { return size_; }

  // Up to n bytes at offset: fewer at the end of the file, none at or past
  // it or for a negative offset. Returns a pointer to them, valid until the
  // next call on this window, and their number in *got (nullptr and 0 for
  // none).
  const unsigned char* view(long long offset, std::size_t n, std::size_t* got);
  // Copies exactly n bytes at offset into out; false when the file does not
  // have them all.
  bool read(long long offset, void* out, std::size_t n);

 private:
  void unmap();
  // Maps the window that holds [offset, offset + n); false when it cannot.
  bool mapAround(long long offset, std::size_t n);

  std::FILE* file_;
  long long size_ = 0;
  std::size_t window_;
  std::size_t page_;
  unsigned char* map_ = nullptr;  // the mapped window, or nullptr
  long long mapStart_ = 0;        // file offset of map_[0]
  std::size_t mapLength_ = 0;
  std::vector<unsigned char> spill_;  // pieces that do not fit a window
};

}  // namespace platform

}  // namespace orv
