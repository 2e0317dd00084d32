// Orvandel - drivers/UnpackedSize.h
// How many bytes an archive says its files take once unpacked, read from the
// archive's own directory before any archiver runs: zip and lha through
// libarchive, arj from its file headers.

#pragma once

#include <optional>
#include <string>

#include "drivers/Unpacker.h"

namespace orv {

// What an archive says it holds.
struct ArchiveListing {
  long long bytes = 0;  // the sum of the unpacked sizes of its files
  long long files = 0;  // its files; the listing stops at one past fileLimit
};

// The listing of the archive at path, of the archive type (zip, arj or
// lha), read up to fileLimit + 1 files; none when the type is unknown or
// the archive cannot be listed.
std::optional<ArchiveListing> listArchive(const std::string& path, ArchiveType archiveType,
                                          long long fileLimit);
// The sum of the unpacked sizes of the files in the archive at path, of the
// archive type (zip, arj or lha); none
// when the type is unknown or the archive cannot be listed.
std::optional<long long> unpackedSize(const std::string& path, ArchiveType archiveType);

// The same for the bytes of an arj archive.
std::optional<long long> arjUnpackedSize(const std::string& bytes);

}  // namespace orv
