// Orvandel - drivers/ArchiveNames.cc

#include "drivers/ArchiveNames.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <memory>

#include "core/FileUtil.h"
#include "platform/Files.h"
#include "platform/ReadAt.h"

namespace orv {

namespace {

// Lists the bare file names held in a zip, lha or arj archive by walking its entry headers, and
// classifies such a list as a QWK or Blue Wave packet. Zip and lha go through libarchive, arj
// through a header walk of its own. Both walks give up with nullopt at the first header they
// cannot read, so a caller gets a full list or none. The classification looks at names alone and
// opens no file.
struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};

// Cuts at either separator, so PATH\A.TXT and PATH/A.TXT both give A.TXT; a name ending in a
// separator gives an empty string.
std::string lastPart(const std::string& name) {
  const size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::optional<std::vector<std::string>> libarchiveNames(const std::string& path, ArchiveType type) {
  std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
  if (!a) return std::nullopt;
  if (type == ArchiveType::Zip)
    archive_read_support_format_zip_seekable(a.get());
  else
    archive_read_support_format_lha(a.get());
  if (archive_read_open_filename(a.get(), path.c_str(), 65536) != ARCHIVE_OK) return std::nullopt;
  std::vector<std::string> names;
  archive_entry* entry;
  for (;;) {
    const int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    // ARCHIVE_WARN still delivers a usable entry; a worse result drops the names gathered so far.
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return std::nullopt;
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    const char* name = archive_entry_pathname(entry);
    if (name) names.push_back(lastPart(name));
  }
  return names;
}

// The arj file headers, one after the other; the name follows the fixed
// part of each basic header.
std::optional<std::vector<std::string>> arjNames(const std::string& path) {
  platform::FilePtr file = platform::openRegularFile(path, "rb");
  const long n = fileSize(path);
  if (!file || n < 0) return std::nullopt;
  std::vector<std::string> names;
  unsigned char h[2604];
  long long pos = 0;
  bool mainHeader = true;
  for (;;) {
    if (pos + 4 > n || platform::readAt(file.get(), pos, h, 4) != 4 || h[0] != 0x60 || h[1] != 0xEA)
      return std::nullopt;
    const size_t size = readLE16(h + 2);
    if (size == 0) return names;
    // The lower bound keeps the fields read below, up to h[15], inside the bytes just read; the
    // upper one keeps the header inside h. The two fours are the marker with its size before the
    // header and the four bytes after it.
    if (size < 20 || size > 2600 || pos + 4 + static_cast<long long>(size) + 4 > n)
      return std::nullopt;
    if (platform::readAt(file.get(), pos + 4, h, size) != size) return std::nullopt;
    const size_t fixed = h[0];
    const int fileType = h[6];
    const uint32_t packed = readLE32(h + 12);
    std::string name;
    // The start offset comes from the file itself, so the loop is bounded by size: with fixed 30
    // and size 50 it reads h[30] up to a zero byte or h[49].
    for (size_t i = fixed; i < size && h[i]; ++i) name += static_cast<char>(h[i]);
    pos += 4 + size + 4;
    // Skips the extended headers: a length of 10 moves pos by 2 + 10 + 4 = 16, and a length of 0
    // ends the chain.
    for (;;) {
      unsigned char e[2];
      if (pos + 2 > n || platform::readAt(file.get(), pos, e, 2) != 2) return std::nullopt;
      const size_t ext = readLE16(e);
      pos += 2;
      if (ext == 0) break;
      pos += ext + 4;
    }
    // The first header describes the archive, so its name is not listed and no packed data is
    // skipped after it.
    if (mainHeader) {
      mainHeader = false;
      continue;
    }
    if (packed > n - pos) return std::nullopt;
    pos += packed;
    if (fileType == 0 || fileType == 1) names.push_back(lastPart(name));
  }
}

bool hasName(const std::vector<std::string>& names, const char* wanted) {
  for (const std::string& name : names)
    if (sameNoCase(name, wanted)) return true;
  return false;
}

bool hasExtension(const std::vector<std::string>& names, const char* extension) {
  // The length test rejects a bare ".inf", while "a.inf" with its five characters counts.
  for (const std::string& name : names)
    if (endsWithNoCase(name, extension) && name.size() > 4) return true;
  return false;
}

}  // namespace

std::optional<std::vector<std::string>> archiveNames(const std::string& path, ArchiveType type) {
  if (type == ArchiveType::Zip || type == ArchiveType::Lha) return libarchiveNames(path, type);
  if (type == ArchiveType::Arj) return arjNames(path);
  return std::nullopt;
}

PacketKind packetKindOf(const std::vector<std::string>& names) {
  if (hasName(names, "control.dat") && hasName(names, "messages.dat")) return PacketKind::Qwk;
  if (hasExtension(names, ".inf") && hasExtension(names, ".mix")) return PacketKind::BlueWave;
  return PacketKind::None;
}

}  // namespace orv
