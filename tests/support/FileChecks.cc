// Orvandel - tests/support/FileChecks.cc

#include "tests/support/FileChecks.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace orvtest {

// Wraps streams, std::filesystem and POSIX calls in one-step helpers for setting up and inspecting
// files. The filesystem calls take an error_code, so a failure shows in the return value, or is
// passed over as in removeAll and makeDirs, instead of being thrown. writeScript and bringRealFile
// are built on writeWhole and readWhole.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool writeWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

bool writeScript(const std::string& path, const std::string& body) {
  if (!writeWhole(path, "#!/bin/sh\n" + body)) return false;
  std::error_code ec;
  // Replaces the whole mode, leaving 0700: group and others get no access.
  fs::permissions(path, fs::perms::owner_all, ec);
  return !ec;
}

bool exists(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts.
  return fs::exists(fs::symlink_status(path, ec));
}

std::vector<std::string> sortedNames(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  // Directory order is unspecified; sorting lets a test compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

void removeAll(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

std::string makeDirs(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

long sizeOf(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a regular file gives the size of its target.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long>(st.st_size);
}

std::time_t mtimeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}

bool setMtime(const std::string& path, std::time_t when) {
  struct timespec times[2] = {{when, 0}, {when, 0}};
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

const std::string kRealData = ORV_SOURCE_DIR "/../shared/realdata";

bool bringRealFile(const std::string& name, const std::string& dir) {
  const std::string real = kRealData + "/" + name;
  // The check comes first because readWhole gives "" for a missing file, which would leave an
  // empty copy behind.
  return exists(real) && writeWhole(dir + "/" + name, readWhole(real));
}

}  // namespace orvtest
