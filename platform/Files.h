// Orvandel - platform/Files.h
// The file-system services of the operating system: file status and times,
// directories, the working directory, temporary directories and opening
// files safely. Everything else in the program reaches the file system
// through these functions. Those that take "reason" put the system's reason
// for a failure there ("No space left on device") when it is not null, so
// that no caller needs to ask the system what went wrong.

#pragma once

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

namespace platform {

// Closes a stdio stream; lets std::unique_ptr own one.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
// An owned stdio stream, closed when it goes out of scope.
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// What the file system says about one file (symbolic links followed).
struct FileStatus {
  std::time_t mtime = 0;     // modification time in seconds
  long size = 0;             // size in bytes
  bool isDirectory = false;  // a directory
  bool isRegular = false;    // a plain file
};

// True when anything is at path: a file, a directory, a link (one that
// leads nowhere too).
bool pathExists(const std::string& path);
// Fills *out for path (following links). False when the file cannot be examined.
bool statFile(const std::string& path, FileStatus* out, std::string* reason = nullptr);
// Sets the modification time of path to mtime and its access time to now.
// False when the times cannot be changed.
bool setFileTimes(const std::string& path, std::time_t mtime);
// True when the current user may both read and write path and the file is not
// marked read-only (all its write bits off), even for the super-user.
bool canReadWrite(const std::string& path);
// True when the current user may read path.
bool canRead(const std::string& path);
// True when the current user may write into the directory dir (its entries).
bool canWriteIn(const std::string& dir, std::string* reason = nullptr);
// True when path names an existing directory (the reason for something
// else there: "Not a directory").
bool isDirectory(const std::string& path, std::string* reason = nullptr);
// The absolute path of an existing file with every symbolic link, "." and
// ".." resolved; none when the file cannot be found.
std::optional<std::string> canonicalPath(const std::string& path);

// Opens path like std::fopen with a stdio mode ("rb", "wb", "ab", "r+b", ...).
// Every mode that writes refuses to follow a symbolic link in the last path
// component, and files it creates get mode 0666 less the umask.
// Null when the file cannot be opened.
FilePtr openFile(const std::string& path, const char* mode, std::string* reason = nullptr);
// openFile for a file that must be a regular one: a FIFO (which would block
// the open), a device (which may never end) or a directory gives null, with
// errno set to EINVAL; the open itself never waits.
FilePtr openRegularFile(const std::string& path, const char* mode);
// Creates path, or truncates it when it exists, without following a symbolic
// link. False on failure.
bool createEmpty(const std::string& path);
// Creates path as a new empty file readable and writable by the owner only;
// false when something is there already (a link included) or it cannot be
// made.
bool createPrivateFile(const std::string& path);

// Flushes a stream written to; false when the flush or a write before it
// failed (the stream's error flag is set).
bool finishWriting(std::FILE* file, std::string* reason = nullptr);
// Replaces *out with the whole content of the file at path; false when it
// cannot be opened (*out empty) or read (*out holds what was read).
bool readFile(const std::string& path, std::string* out, std::string* reason = nullptr);
// Writes data as the whole content of path (created or truncated, as
// openFile with "wb" does); false when the file cannot be made, written or
// closed.
bool writeFile(const std::string& path, const std::string& data, std::string* reason = nullptr);
// Copies source over target (created or truncated, as openFile with "wb"
// does); false when a file cannot be opened, read or written.
bool copyFile(const std::string& source, const std::string& target, std::string* reason = nullptr);

// The system's words for a failure it gave no reason of its own for
// ("Input/output error"), and for a full file system ("No space left on
// device").
std::string ioErrorText();
std::string noSpaceText();

// The names in directory dir, "." and ".." left out, in the order the system
// returns them. False (names untouched) when dir cannot be opened for listing.
bool listDirectory(const std::string& dir, std::vector<std::string>* names);
// The name, as stored in dir, of the entry that equals name ignoring letter
// case; an exact match wins over other spellings. None when dir has no such
// entry or cannot be listed.
std::optional<std::string> findNameNoCase(const std::string& dir, const std::string& name);
// Creates directory path with access for the owner only (mode 0700).
bool makePrivateDirectory(const std::string& path, std::string* reason = nullptr);
// Makes path a directory of the current user that nobody else may enter
// (mode 0700), in a place others may write to (a temporary directory):
// made when it is missing; when something is there it is taken only when it
// is a directory itself (no symbolic link), owned by the user, with no
// access for anybody else. False otherwise, with the reason.
bool makeOwnDirectory(const std::string& path, std::string* reason = nullptr);
// True when path itself (not through a link) is a directory owned by the
// current user.
bool isOwnDirectory(const std::string& path);
// Makes a new directory, owner-only, named "ov" and six unique characters,
// inside dir; when dir is empty inside the first of TMPDIR, TEMP, TMP that is
// set, else /tmp. Returns its path, or none when no directory could be made.
std::optional<std::string> makeTempDirectory(const std::string& dir);

// Removes the file (or symbolic link) path.
bool removeFile(const std::string& path, std::string* reason = nullptr);
// Removes the empty directory path.
bool removeDirectory(const std::string& path);
// Removes path whatever kind of entry it is: a directory only when empty;
// a symbolic link itself, never what it points at.
bool removeEntry(const std::string& path);
// Renames from to to, replacing a file at to.
bool renameFile(const std::string& from, const std::string& to, std::string* reason = nullptr);

// The bytes free for the user on the file system of dir; none when that
// cannot be asked.
std::optional<long long> freeSpace(const std::string& dir);

// The working directory of the process; none when it cannot be read.
std::optional<std::string> currentDirectory();
// Makes dir the working directory of the process.
bool changeDirectory(const std::string& dir);

// The kernel's name of the operating system ("Linux").
std::string systemName();

}  // namespace platform

}  // namespace orv
