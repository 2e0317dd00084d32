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
  WriteFailed,  // a file could not be written
  Stopped,      // the reader was asked to end
  NoSpace,      // its files would have grown past the free space of the disk
  TooMany,      // it holds more files than the limit on files
};

// What an unpack may write at most; 0 in a field: no bound of that kind.
struct UnpackBounds {
  long long bytes = 0;  // bytes in all (the UnpackLimit option)
  long long room = 0;   // bytes the disk had free when the unpack began
  long long files = 0;  // files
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
// The same within bounds: the bytes written, as they are written, count
// against bounds.bytes (TooLarge) and bounds.room (NoSpace, as a full disk
// also gives), the files against bounds.files (TooMany); an entry that holds
// more data than its header says is Damaged. The unpack stops at the first.
ArchiveResult unpackArchive(const std::string& path, bool zip, const std::string& dir,
                            const UnpackBounds& bounds);

// Writes a new zip archive at path of the named files of dir, in that order,
// deflated, with their modification times, as "zip -j" makes it. Any file at
// path is replaced.
ArchiveResult writeZipArchive(const std::string& path, const std::string& dir,
                              const std::vector<std::string>& names);

}  // namespace orv
