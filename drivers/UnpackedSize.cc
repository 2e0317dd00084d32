// Orvandel - drivers/UnpackedSize.cc

#include "drivers/UnpackedSize.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/FileUtil.h"
#include "drivers/Unpacker.h"
#include "platform/Files.h"
#include "platform/ReadAt.h"
#include "platform/Signals.h"

namespace orv {

namespace {

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};

std::optional<ArchiveListing> libarchiveListing(const std::string& path, ArchiveType type,
                                                long long fileLimit) {
  std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
  if (!a) return std::nullopt;
  // The seekable zip reader takes the sizes from the central directory,
  // where the local headers may leave them to a trailing descriptor.
  if (type == ArchiveType::Zip)
    archive_read_support_format_zip_seekable(a.get());
  else
    archive_read_support_format_lha(a.get());
  if (archive_read_open_filename(a.get(), path.c_str(), 65536) != ARCHIVE_OK) return std::nullopt;
  ArchiveListing listing;
  long long& total = listing.bytes;
  archive_entry* entry;
  for (;;) {
    if (platform::terminationRequested()) return std::nullopt;
    if (listing.files > fileLimit) return listing;
    int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return std::nullopt;
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    if (!archive_entry_size_is_set(entry)) return std::nullopt;
    long long size = archive_entry_size(entry);
    if (size < 0 || total > (1LL << 62) - size) return std::nullopt;
    total += size;
    ++listing.files;
  }
  return listing;
}

}  // namespace

namespace {

// The arj file headers walked through read (offset, buffer, count) -> bytes
// read, over an archive of n bytes; only the headers are read.
template <typename Read>
std::optional<ArchiveListing> walkArj(Read read, unsigned long long n, long long fileLimit) {
  unsigned char h[2604];
  unsigned long long pos = 0;
  ArchiveListing listing;
  long long& total = listing.bytes;
  bool mainHeader = true;
  for (;;) {
    if (platform::terminationRequested()) return std::nullopt;
    if (listing.files > fileLimit) return listing;
    // Header id 0x60 0xEA and the basic header's size; 0 ends the archive.
    if (pos + 4 > n || read(pos, h, 4) != 4 || h[0] != 0x60 || h[1] != 0xEA) return std::nullopt;
    const size_t size = readLE16(h + 2);
    if (size == 0) return listing;
    if (size < 20 || size > 2600 || pos + 4 + size + 4 > n) return std::nullopt;
    if (read(pos + 4, h, size) != size) return std::nullopt;
    const int fileType = h[6];
    const uint32_t packed = readLE32(h + 12);
    const uint32_t original = readLE32(h + 16);
    pos += 4 + size + 4;  // the header and its CRC
    // Extended headers, each with its CRC, until a size of 0.
    for (;;) {
      unsigned char e[2];
      if (pos + 2 > n || read(pos, e, 2) != 2) return std::nullopt;
      const size_t ext = readLE16(e);
      pos += 2;
      if (ext == 0) break;
      if (pos + ext + 4 > n) return std::nullopt;
      pos += ext + 4;
    }
    if (mainHeader) {
      mainHeader = false;  // the archive's own header has no data
      continue;
    }
    if (packed > n - pos) return std::nullopt;
    pos += packed;
    if (fileType == 0 || fileType == 1) {  // binary or text files
      total += original;
      ++listing.files;
    }
  }
}

}  // namespace

std::optional<long long> arjUnpackedSize(const std::string& bytes) {
  auto read = [&bytes](unsigned long long at, unsigned char* buf, size_t count) -> size_t {
    if (at >= bytes.size()) return 0;
    size_t got = std::min<size_t>(count, bytes.size() - at);
    std::memcpy(buf, bytes.data() + at, got);
    return got;
  };
  std::optional<ArchiveListing> listing = walkArj(read, bytes.size(), LLONG_MAX - 1);
  if (!listing) return std::nullopt;
  return listing->bytes;
}

std::optional<ArchiveListing> listArchive(const std::string& path, ArchiveType archiveType,
                                          long long fileLimit) {
  if (archiveType == ArchiveType::Zip || archiveType == ArchiveType::Lha)
    return libarchiveListing(path, archiveType, fileLimit);
  if (archiveType != ArchiveType::Arj) return std::nullopt;
  platform::FilePtr file = platform::openRegularFile(path, "rb");
  long size = fileSize(path);
  if (!file || size < 0) return std::nullopt;
  auto read = [&file](unsigned long long at, unsigned char* buf, size_t count) {
    return platform::readAt(file.get(), static_cast<long long>(at), buf, count);
  };
  return walkArj(read, static_cast<unsigned long long>(size), fileLimit);
}

std::optional<long long> unpackedSize(const std::string& path, ArchiveType archiveType) {
  std::optional<ArchiveListing> listing = listArchive(path, archiveType, LLONG_MAX - 1);
  if (!listing) return std::nullopt;
  return listing->bytes;
}

}  // namespace orv
