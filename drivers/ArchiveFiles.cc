// Orvandel - drivers/ArchiveFiles.cc

#include "drivers/ArchiveFiles.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

#include "core/FileUtil.h"
#include "drivers/ZipInflater.h"
#include "platform/Files.h"
#include "platform/Signals.h"

namespace orv {

namespace {

struct ReadCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteCloser {
  void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFree {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// Big blocks: the packet is read once from the start to the end.
constexpr size_t kReadBlock = 1 << 20;

// The name a file of the archive gets in the directory: the part after the
// last separator; empty when the entry is to be left out.
std::string plainName(const char* stored) {
  if (!stored) return std::string();
  std::string name = stored;
  size_t sep = name.find_last_of("/\\");
  if (sep != std::string::npos) name.erase(0, sep + 1);
  if (name.empty() || name[0] == '.') return std::string();
  return name;
}

// Writes the data of the current entry, which says it holds declared bytes
// (-1: it does not say), to out; a gap (a sparse entry) is written as zeros.
ArchiveResult copyData(archive* a, std::FILE* out, long long declared, const UnpackBounds& bounds,
                       long long* total) {
  long long at = 0;
  for (;;) {
    if (platform::terminationRequested()) return ArchiveResult::Stopped;
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    int r = archive_read_data_block(a, &block, &size, &offset);
    if (r == ARCHIVE_EOF) return ArchiveResult::Done;
    // A warning here is a bad checksum or a short entry: the data is not
    // what was packed.
    if (r != ARCHIVE_OK) return ArchiveResult::Damaged;
    if (offset < at) return ArchiveResult::Damaged;
    const long long gap = offset - at;
    const long long grown = gap + static_cast<long long>(size);
    // More than the entry says it holds: the sizes the limits were checked
    // against were a lie.
    if (declared >= 0 && at + grown > declared) return ArchiveResult::Damaged;
    if (bounds.bytes > 0 && *total + grown > bounds.bytes) return ArchiveResult::TooLarge;
    if (bounds.room > 0 && *total + grown > bounds.room) return ArchiveResult::NoSpace;
    for (long long i = 0; i < gap; ++i)
      if (std::fputc(0, out) == EOF) return ArchiveResult::WriteFailed;
    if (size > 0 && std::fwrite(block, 1, size, out) != size) return ArchiveResult::WriteFailed;
    at = offset + static_cast<long long>(size);
    *total += grown;
  }
}

}  // namespace

ArchiveResult unpackArchive(const std::string& path, bool zip, const std::string& dir,
                            long long limit) {
  UnpackBounds bounds;
  bounds.bytes = limit;
  return unpackArchive(path, zip, dir, bounds);
}

ArchiveResult unpackArchive(const std::string& path, bool zip, const std::string& dir,
                            const UnpackBounds& bounds) {
  std::unique_ptr<archive, ReadCloser> a(archive_read_new());
  if (!a) return ArchiveResult::Damaged;
  // The seekable zip reader follows the central directory, as unzip does.
  if (zip)
    archive_read_support_format_zip_seekable(a.get());
  else
    archive_read_support_format_lha(a.get());
  if (archive_read_open_filename(a.get(), path.c_str(), kReadBlock) != ARCHIVE_OK)
    return ArchiveResult::Damaged;
  long long total = 0;
  long long files = 0;
  // The deflated files of a zip are inflated whole where they can be.
  std::optional<ZipInflater> inflater;
  if (zip) inflater.emplace(path);
  std::string inflated;
  for (;;) {
    if (platform::terminationRequested()) return ArchiveResult::Stopped;
    archive_entry* entry = nullptr;
    int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return ArchiveResult::Damaged;
    // Only plain files, under plain names: no link, no directory, no path.
    const std::string name = plainName(archive_entry_pathname(entry));
    if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) ||
        archive_entry_symlink(entry) || name.empty())
      continue;
    if (archive_entry_is_encrypted(entry)) return ArchiveResult::Damaged;
    if (bounds.files > 0 && ++files > bounds.files) return ArchiveResult::TooMany;
    const long long declared = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
    const std::string target = joinPath(dir, name);
    ArchiveResult copied;
    {
      platform::FilePtr out = platform::openFile(target, "wb");
      if (!out) return errno == ENOSPC ? ArchiveResult::NoSpace : ArchiveResult::WriteFailed;
      const char* stored = archive_entry_pathname(entry);
      // Only a file that fits under the limit and the free space whole; any
      // other is written by libarchive as it is inflated, counted as it is
      // written. The inflater keeps a file only when it comes to exactly its
      // recorded size and checksum.
      const bool fits = declared >= 0 && (bounds.bytes <= 0 || total + declared <= bounds.bytes) &&
                        (bounds.room <= 0 || total + declared <= bounds.room);
      if (inflater && stored && fits && inflater->inflate(stored, declared, &inflated)) {
        copied = inflated.empty() || std::fwrite(inflated.data(), 1, inflated.size(), out.get()) ==
                                         inflated.size()
                     ? ArchiveResult::Done
                     : ArchiveResult::WriteFailed;
        total += declared;
      } else {
        copied = copyData(a.get(), out.get(), declared, bounds, &total);
      }
      if (std::fclose(out.release()) != 0 && copied == ArchiveResult::Done)
        copied = ArchiveResult::WriteFailed;
      if (copied == ArchiveResult::WriteFailed && errno == ENOSPC) copied = ArchiveResult::NoSpace;
    }
    if (copied != ArchiveResult::Done) return copied;
    if (archive_entry_mtime_is_set(entry))
      platform::setFileTimes(target, archive_entry_mtime(entry));
  }
  return ArchiveResult::Done;
}

ArchiveResult writeZipArchive(const std::string& path, const std::string& dir,
                              const std::vector<std::string>& names) {
  std::unique_ptr<archive, WriteCloser> a(archive_write_new());
  if (!a) return ArchiveResult::WriteFailed;
  auto failed = [&path](ArchiveResult why) {
    platform::removeFile(path);
    return why;
  };
  if (archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
      archive_write_zip_set_compression_deflate(a.get()) != ARCHIVE_OK ||
      archive_write_set_bytes_per_block(a.get(), 0) != ARCHIVE_OK)
    return ArchiveResult::WriteFailed;
  platform::removeEntry(path);
  if (archive_write_open_filename(a.get(), path.c_str()) != ARCHIVE_OK)
    return failed(ArchiveResult::WriteFailed);
  std::vector<char> buf(kReadBlock);
  for (const std::string& name : names) {
    if (platform::terminationRequested()) return failed(ArchiveResult::Stopped);
    const std::string source = joinPath(dir, name);
    platform::FileStatus st;
    platform::FilePtr in = platform::openRegularFile(source, "rb");
    if (!in || !platform::statFile(source, &st)) return failed(ArchiveResult::WriteFailed);
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), st.size);
    archive_entry_set_mtime(entry.get(), st.mtime, 0);
    if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK)
      return failed(ArchiveResult::WriteFailed);
    long long left = st.size;
    while (left > 0) {
      size_t want =
          left < static_cast<long long>(buf.size()) ? static_cast<size_t>(left) : buf.size();
      size_t got = std::fread(buf.data(), 1, want, in.get());
      // A file that shrank while it was packed would leave a damaged entry.
      if (got != want) return failed(ArchiveResult::WriteFailed);
      if (archive_write_data(a.get(), buf.data(), got) != static_cast<la_ssize_t>(got))
        return failed(ArchiveResult::WriteFailed);
      left -= static_cast<long long>(got);
    }
    if (archive_write_finish_entry(a.get()) != ARCHIVE_OK)
      return failed(ArchiveResult::WriteFailed);
  }
  if (archive_write_close(a.get()) != ARCHIVE_OK) return failed(ArchiveResult::WriteFailed);
  return ArchiveResult::Done;
}

}  // namespace orv
