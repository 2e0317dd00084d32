// Orvandel - drivers/ZipInflater.h
// The deflated files of a zip packet inflated whole in memory with
// libdeflate, which is several times quicker than the stream inflater
// libarchive uses. libarchive still lists the packet and says which files
// are unpacked; this only serves the data of a file whose directory entry
// is plain (one disk, no zip64, not encrypted, a name found once), and
// only when it inflates to exactly its recorded size and checksum. Any
// other file, or one that does not inflate so, is left to libarchive.

#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "platform/Files.h"

struct libdeflate_decompressor;

namespace orv {

class ZipInflater {
 public:
  // The largest file inflated in memory (the heap holds it whole while it is
  // written); a larger one is left to libarchive, which streams it.
  static constexpr long long kLargestFile = 64LL << 20;

  // Reads the central directory of the zip archive at path.
  explicit ZipInflater(const std::string& path);
  ~ZipInflater();
  ZipInflater(const ZipInflater&) = delete;
  ZipInflater& operator=(const ZipInflater&) = delete;

  // The size bytes of the file stored under name (the name as the
  // directory holds it) into *out: true when it was deflated, inflated to
  // exactly size bytes and its checksum holds. False, with *out of no use,
  // for any other file.
  bool inflate(const std::string& name, long long size, std::string* out);

 private:
  struct Entry {
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t packed = 0;
    uint64_t size = 0;
    uint64_t header = 0;  // offset of its local header
  };
  bool readDirectory();
  bool readAt(uint64_t offset, void* buf, size_t n);

  platform::FilePtr file_;
  long long fileSize_ = 0;
  std::map<std::string, Entry> entries_;  // empty: nothing is inflated here
  std::string packed_;                    // the deflated bytes of the file inflated last
  libdeflate_decompressor* decompressor_ = nullptr;
};

}  // namespace orv
