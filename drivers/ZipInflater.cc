// Orvandel - drivers/ZipInflater.cc

#include "drivers/ZipInflater.h"

#include <libdeflate.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>

namespace orv {

namespace {

// The signatures are the values le32 gives for the bytes on disk: 50 4b 05 06 reads as 0x06054b50.
// The sizes cover only the fixed part of each record; names, extra fields and comments follow it.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kEntrySize = 46;
constexpr size_t kLocalSize = 30;
constexpr uint16_t kEncrypted = 0x0001;
constexpr uint16_t kDeflated = 8;
// The directory of a packet is read whole; a larger one is not a packet's.
constexpr uint64_t kLargestDirectory = 64u << 20;

uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened before its shift, so a top byte of 0x80 or more never lands in the sign bit
// of an int.
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

// Failure shows only as an empty entries_, which makes inflate return false for any name. The
// clear also drops entries collected before readDirectory gave up halfway.
ZipInflater::ZipInflater(const std::string& path) {
  file_ = platform::openRegularFile(path, "rb");
  if (!file_ || fseeko(file_.get(), 0, SEEK_END) != 0) return;
  fileSize_ = ftello(file_.get());
  if (fileSize_ <= 0 || !readDirectory()) entries_.clear();
}

ZipInflater::~ZipInflater() {
  if (decompressor_) libdeflate_free_decompressor(decompressor_);
}

bool ZipInflater::readAt(uint64_t offset, void* buf, size_t n) {
  // Subtracting instead of adding offset and n keeps the check from wrapping. In a file of 100
  // bytes, offset 90 with n 20 fails because 20 exceeds the 10 left.
  if (offset > static_cast<uint64_t>(fileSize_) || n > static_cast<uint64_t>(fileSize_) - offset)
    return false;
  return fseeko(file_.get(), static_cast<off_t>(offset), SEEK_SET) == 0 &&
         std::fread(buf, 1, n, file_.get()) == n;
}

// The end record (the last one whose comment reaches the end of the file),
// then every entry of the directory it names. False for anything but a
// plain archive: then nothing is inflated here.
bool ZipInflater::readDirectory() {
  // The comment after the end record has a 16-bit length, so the record starts within the last 22
  // + 65535 bytes.
  const size_t tail = static_cast<size_t>(std::min<long long>(fileSize_, kEndSize + 0xFFFF));
  std::string bytes(tail, '\0');
  if (!readAt(static_cast<uint64_t>(fileSize_) - tail, &bytes[0], tail)) return false;
  const unsigned char* t = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = nullptr;
  // The condition decrements before the body runs: with a tail of 100, at starts as 79 and the
  // first place tried is 78, the last where 22 bytes fit. A tail under 22 gives no pass.
  for (size_t at = tail >= kEndSize ? tail - kEndSize + 1 : 0; at-- > 0;) {
    if (le32(t + at) == kEndSignature && at + kEndSize + le16(t + at + 20) == tail) {
      end = t + at;
      break;
    }
  }
  if (!end) return false;
  const uint16_t disk = le16(end + 4), directoryDisk = le16(end + 6);
  const uint16_t onDisk = le16(end + 8), count = le16(end + 10);
  const uint32_t directorySize = le32(end + 12), directoryStart = le32(end + 16);
  // Several disks and zip64 archives are left to libarchive.
  if (disk != 0 || directoryDisk != 0 || onDisk != count || count == 0xFFFF ||
      directoryStart == 0xFFFFFFFF || directorySize == 0xFFFFFFFF ||
      directorySize > kLargestDirectory)
    return false;
  std::string directory(directorySize, '\0');
  if (directorySize > 0 && !readAt(directoryStart, &directory[0], directorySize)) return false;
  const unsigned char* d = reinterpret_cast<const unsigned char*>(directory.data());
  size_t at = 0;
  for (uint16_t k = 0; k < count; ++k) {
    if (at + kEntrySize > directory.size() || le32(d + at) != kEntrySignature) return false;
    const unsigned char* e = d + at;
    Entry entry;
    entry.flags = le16(e + 8);
    entry.method = le16(e + 10);
    entry.crc = le32(e + 16);
    entry.packed = le32(e + 20);
    entry.size = le32(e + 24);
    entry.header = le32(e + 42);
    const size_t nameLength = le16(e + 28);
    // Name, extra field and comment vary in length, so they set the step to the next entry:
    // lengths 8, 4 and 0 put it 58 bytes on.
    const size_t more = nameLength + le16(e + 30) + le16(e + 32);
    if (at + kEntrySize + more > directory.size()) return false;
    std::string name(directory, at + kEntrySize, nameLength);
    at += kEntrySize + more;
    // A name held twice: which of them counts is libarchive's to say.
    if (!entries_.emplace(std::move(name), entry).second) return false;
  }
  return true;
}

// Use out only after true: a failure in decompression or the checksum leaves it resized, with
// contents that don't count.
bool ZipInflater::inflate(const std::string& name, long long size, std::string* out) {
  auto it = entries_.find(name);
  if (it == entries_.end() || size < 0 || size > kLargestFile) return false;
  const Entry& e = it->second;
  // The 0xFFFFFFFF values mark fields held in zip64 records, which aren't read here. Bounding
  // packed by the file size limits the buffer allocated below.
  if (e.method != kDeflated || (e.flags & kEncrypted) || e.size != static_cast<uint64_t>(size) ||
      e.packed == 0xFFFFFFFF || e.size == 0xFFFFFFFF || e.header == 0xFFFFFFFF ||
      e.packed > static_cast<uint64_t>(fileSize_))
    return false;
  unsigned char local[kLocalSize];
  if (!readAt(e.header, local, sizeof local) || le32(local) != kLocalSignature) return false;
  // The local header's own lengths count here, since its extra field may differ from the
  // directory's. With the header at 0, a name of 8 and an extra field of 28, data starts at 66.
  const uint64_t data = e.header + kLocalSize + le16(local + 26) + le16(local + 28);
  packed_.resize(static_cast<size_t>(e.packed));
  if (e.packed > 0 && !readAt(data, &packed_[0], packed_.size())) return false;
  // Allocated on first need and kept for later calls; the destructor frees it.
  if (!decompressor_) decompressor_ = libdeflate_alloc_decompressor();
  if (!decompressor_) return false;
  out->resize(static_cast<size_t>(size));
  // Exactly size bytes, or it is not the file its entry describes.
  if (libdeflate_deflate_decompress(decompressor_, packed_.data(), packed_.size(), &(*out)[0],
                                    out->size(), nullptr) != LIBDEFLATE_SUCCESS)
    return false;
  return libdeflate_crc32(0, out->data(), out->size()) == e.crc;
}

}  // namespace orv
