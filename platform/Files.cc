// Orvandel - platform/Files.cc
// POSIX implementation of the file-system services.

#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Environment.h"

namespace orv {

namespace platform {

namespace {

// Wraps POSIX file calls so that callers get a bool, an optional or an owned stream, with the
// error text handed out through reason. The functions that open streams share openFlags, which
// turns the stdio mode into open flags before fdopen wraps the descriptor; readFile, writeFile and
// copyFile are built on openFile. failed reads errno, so it has to run before any clean-up that
// could change it. Functions that ask about an entry itself use lstat, those that ask what it
// leads to use stat.
bool sameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    // Only A to Z are folded, whatever the locale: "README" equals "readme", but bytes from 0x80
    // up, as in UTF-8 names, must match exactly.
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Translates a stdio mode into open(2) flags; false for a mode stdio would
// reject.
bool openFlags(const char* mode, int* flags) {
  if (!mode) return false;
  bool plus = std::strchr(mode, '+') != nullptr;
  int f;
  switch (mode[0]) {
    case 'r': f = plus ? O_RDWR : O_RDONLY; break;
    case 'w': f = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': f = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return false;
  }
  if (std::strchr(mode, 'x')) f |= O_EXCL;
  // Plain reading is the one case that may follow a link: "rb" gives O_RDONLY, while "r+b" gives
  // O_RDWR with O_NOFOLLOW.
  if (mode[0] != 'r' || plus) f |= O_NOFOLLOW;
  *flags = f | O_CLOEXEC;
  return true;
}

// Notes the system's reason for the failure just met; false, for the
// caller to return.
bool failed(std::string* reason) {
  // An errno of 0 becomes EIO, so that a failure is not reported with the text for success.
  if (reason) *reason = std::strerror(errno ? errno : EIO);
  return false;
}

}  // namespace

std::string ioErrorText() { return std::strerror(EIO); }

std::string noSpaceText() { return std::strerror(ENOSPC); }

bool pathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool statFile(const std::string& path, FileStatus* out, std::string* reason) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return failed(reason);
  out->mtime = st.st_mtime;
  out->size = static_cast<long>(st.st_size);
  out->isDirectory = S_ISDIR(st.st_mode);
  out->isRegular = S_ISREG(st.st_mode);
  return true;
}

bool setFileTimes(const std::string& path, std::time_t mtime) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  // UTIME_NOW makes the system ignore tv_sec and use the current time; entry 0 is the access time,
  // entry 1 the modification time.
  times[0].tv_nsec = UTIME_NOW;
  times[1].tv_sec = mtime;
  times[1].tv_nsec = 0;
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool canReadWrite(const std::string& path) {
  if (::access(path.c_str(), R_OK | W_OK) != 0) return false;
  // The super-user passes the access check for any file; a file whose write
  // bits are all off is still one the user marked read-only.
  struct stat st;
  // Mode 0444 has none of the three write bits and gives false even for the super-user; 0644 has
  // the owner's bit and passes.
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool canRead(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

bool canWriteIn(const std::string& dir, std::string* reason) {
  return ::access(dir.c_str(), W_OK) == 0 || failed(reason);
}

bool isDirectory(const std::string& path, std::string* reason) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return failed(reason);
  if (S_ISDIR(st.st_mode)) return true;
  // stat succeeded here, so errno holds nothing useful and the reason has to be named by hand.
  if (reason) *reason = std::strerror(ENOTDIR);
  return false;
}

std::optional<std::string> canonicalPath(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  // realpath allocated the buffer because it was given null; it is copied first and then released
  // with free, as malloc memory must be.
  std::string out = resolved;
  std::free(resolved);
  return out;
}

FilePtr openFile(const std::string& path, const char* mode, std::string* reason) {
  int flags;
  if (!openFlags(mode, &flags)) {
    if (reason) *reason = std::strerror(EINVAL);
    return nullptr;
  }
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    failed(reason);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) {
    // The reason is taken before the close, which may change errno. The descriptor still belongs
    // to this function, because a failed fdopen does not take it over.
    failed(reason);
    ::close(fd);
    return nullptr;
  }
  return FilePtr(f);
}

FilePtr openRegularFile(const std::string& path, const char* mode) {
  int flags;
  if (!openFlags(mode, &flags)) return nullptr;
  int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  // The open descriptor is examined, not the path, so the answer holds for the very file that will
  // be used even if the name is given to another one meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // Set after the close, which could otherwise overwrite it.
    errno = EINVAL;
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) {
    ::close(fd);
    return nullptr;
  }
  return FilePtr(f);
}

bool createEmpty(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

bool createPrivateFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

bool finishWriting(std::FILE* file, std::string* reason) {
  if (std::fflush(file) == 0 && !std::ferror(file)) return true;
  return failed(reason);
}

bool readFile(const std::string& path, std::string* out, std::string* reason) {
  out->clear();
  FilePtr f = openFile(path, "rb", reason);
  if (!f) return false;
  char block[65536];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f.get())) > 0) out->append(block, n);
  // fread returns 0 both at the end of the file and on an error; only the stream's error flag
  // tells them apart.
  return !std::ferror(f.get()) || failed(reason);
}

bool writeFile(const std::string& path, const std::string& data, std::string* reason) {
  FilePtr f = openFile(path, "wb", reason);
  if (!f) return false;
  if (!data.empty() && std::fwrite(data.data(), 1, data.size(), f.get()) != data.size())
    return failed(reason);
  if (!finishWriting(f.get(), reason)) return false;
  // release gives up ownership first, so that FileCloser does not close the stream a second time.
  // The result of the close counts, since some file systems report a failed write only then.
  return std::fclose(f.release()) == 0 || failed(reason);
}

bool copyFile(const std::string& source, const std::string& target, std::string* reason) {
  FilePtr in = openFile(source, "rb", reason);
  if (!in) return false;
  FilePtr out = openFile(target, "wb", reason);
  if (!out) return false;
  std::vector<char> block(65534);
  for (;;) {
    size_t n = std::fread(block.data(), 1, block.size(), in.get());
    if (n > 0 && std::fwrite(block.data(), 1, n, out.get()) != n) return failed(reason);
    // A short block means the end or an error. A file of exactly 131068 bytes fills two blocks,
    // and a third read of 0 bytes ends the loop.
    if (n < block.size()) {
      if (std::ferror(in.get())) return failed(reason);
      break;
    }
  }
  // Data still in the stream's buffer is written by this close, so a full disk may show up only
  // here.
  return std::fclose(out.release()) == 0 || failed(reason);
}

bool listDirectory(const std::string& dir, std::vector<std::string>* names) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return false;
  std::vector<std::string> found;
  while (struct dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    found.emplace_back(e->d_name);
  }
  ::closedir(d);
  // The swap replaces what *names held before; the new names are not added to it.
  names->swap(found);
  return true;
}

std::optional<std::string> findNameNoCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  // An entry of exactly that name wins; it is found without reading the
  // whole directory (names are asked for again and again, a row at a time).
  struct stat st;
  // A name with a slash would reach into another directory, and one with a NUL byte would be cut
  // short by c_str, so both skip the shortcut and are only compared with the listed entries.
  if (!name.empty() && name != "." && name != ".." &&
      name.find_first_of(std::string("/\0", 2)) == std::string::npos &&
      ::lstat((dir + "/" + name).c_str(), &st) == 0) {
    ::closedir(d);
    return name;
  }
  std::optional<std::string> other;
  while (struct dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    if (e->d_name == name) {
      other = name;
      break;
    }
    // The first other spelling is kept, but the scan goes on, as an exact match may still follow.
    if (!other && sameNoCase(e->d_name, name)) other = std::string(e->d_name);
  }
  ::closedir(d);
  return other;
}

bool makePrivateDirectory(const std::string& path, std::string* reason) {
  return ::mkdir(path.c_str(), 0700) == 0 || failed(reason);
}

bool makeOwnDirectory(const std::string& path, std::string* reason) {
  if (::mkdir(path.c_str(), 0700) == 0) return true;
  // Trying mkdir first leaves no gap between a test and the creation; only when something is there
  // already is it examined.
  if (errno != EEXIST) return failed(reason);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return failed(reason);
  // The mask 077 picks the group's and others' bits: 0700 leaves 0 and is accepted, 0750 leaves
  // 050 and is refused.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    if (reason) *reason = "not a private directory of this user";
    return false;
  }
  return true;
}

bool isOwnDirectory(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

std::optional<std::string> makeTempDirectory(const std::string& dir) {
  std::string base = dir;
  if (base.empty()) {
    for (const char* var : {"TMPDIR", "TEMP", "TMP"}) {
      // The first variable that is set ends the search even when its value is empty; base then
      // falls back to "/tmp".
      if (auto v = environmentValue(var)) {
        base = *v;
        break;
      }
    }
    if (base.empty()) base = "/tmp";
  }
  if (base.back() != '/') base += '/';
  std::string pattern = base + "ovXXXXXX";
  // mkdtemp writes the unique characters over the six X in place, so it needs a writable buffer
  // ending in NUL. "/tmp" gives the pattern "/tmp/ovXXXXXX".
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) return std::nullopt;
  return std::string(buf.data());
}

bool removeFile(const std::string& path, std::string* reason) {
  return ::unlink(path.c_str()) == 0 || failed(reason);
}

bool removeDirectory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

bool removeEntry(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  // lstat does not follow links, so a link to a directory is not taken for one and goes to unlink
  // below.
  if (S_ISDIR(st.st_mode)) return ::rmdir(path.c_str()) == 0;
  return ::unlink(path.c_str()) == 0;
}

bool renameFile(const std::string& from, const std::string& to, std::string* reason) {
  return ::rename(from.c_str(), to.c_str()) == 0 || failed(reason);
}

std::optional<long long> freeSpace(const std::string& dir) {
  struct statvfs st;
  if (::statvfs(dir.c_str(), &st) != 0) return std::nullopt;
  // f_bavail counts blocks of f_frsize bytes open to ordinary users: 1000 blocks of 4096 bytes
  // make 4096000. Both are widened before multiplying, so that the product does not overflow a
  // 32-bit type.
  return static_cast<long long>(st.f_bavail) * static_cast<long long>(st.f_frsize);
}

std::optional<std::string> currentDirectory() {
  std::vector<char> buf(256);
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) return std::string(buf.data());
    // ERANGE means the buffer is too small, so it doubles from 256 on. The last attempt is made
    // with 2097152 bytes; any other error ends the search at once.
    if (errno != ERANGE || buf.size() > (1u << 20)) return std::nullopt;
    buf.resize(buf.size() * 2);
  }
}

bool changeDirectory(const std::string& dir) { return ::chdir(dir.c_str()) == 0; }

std::string systemName() {
  struct utsname u;
  if (::uname(&u) != 0 || u.sysname[0] == '\0') return "Unix";
  return u.sysname;
}

}  // namespace platform

}  // namespace orv
