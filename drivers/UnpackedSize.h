// Orvandel - drivers/UnpackedSize.h
// How many bytes an archive says its files take once unpacked, read from the
// archive's own directory before any archiver runs: zip and lha through
// libarchive, arj from its file headers.

#pragma once

#include <optional>
#include <string>

#include "drivers/Unpacker.h"

namespace orv {

// The sum of the unpacked sizes of the files in the archive at path, of the
// archive type (zip, arj or lha); none
// when the type is unknown or the archive cannot be listed.
std::optional<long long> unpackedSize(const std::string& path, ArchiveType archiveType);

// The same for the bytes of an arj archive.
std::optional<long long> arjUnpackedSize(const std::string& bytes);

}  // namespace orv
