// Orvandel - drivers/ArchiveFiles.h
// Zip and lha packets unpacked, and zip packets written, inside the reader
// with libarchive, in place of the unzip, lhasa and zip programs when the
// rc file leaves their commands at the defaults.

#pragma once

#include <string>
#include <vector>

namespace orv {

// What an in-process unpack or pack came to.
enum class ArchiveResult : int {
  Done = 0,
  Damaged,      // not an archive of its kind, cut short, a bad checksum, encrypted
  TooLarge,     // its files would have grown past the limit
  WriteFailed,  // a file could not be written (a full disk)
  Stopped,      // the reader was asked to end
};

// Unpacks the zip (zip true) or lha archive at path into dir, as the
// archivers do with paths junked: every regular file under the last part of
// its name (after the last '/' or '\'), the modification time it was stored
// with; a later file of the same name replaces an earlier one. Links,
// directories, devices, and names that are empty, "." or "..", or begin with
// "." are left out. No byte is written past limit in all (0: no limit).
// What was written stays on failure: the caller empties dir.
ArchiveResult unpackArchive(const std::string& path, bool zip, const std::string& dir,
                            long long limit);

// Writes a new zip archive at path of the named files of dir, in that order,
// deflated, with their modification times, as "zip -j" makes it. Any file at
// path is replaced.
ArchiveResult writeZipArchive(const std::string& path, const std::string& dir,
                              const std::vector<std::string>& names);

}  // namespace orv
