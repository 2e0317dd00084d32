// Orvandel - tests/support/TempDir.cc

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/FileChecks.h"

// Each object owns one uniquely named directory, and the helpers join their names to its path. The
// working directory is noted first so that the destructor can step out of the tree before deleting
// it. Failures to make or write something are reported as test failures, not thrown.
TempDir::TempDir() {
  std::vector<char> cwd(4096);
  if (::getcwd(cwd.data(), cwd.size())) startDir_ = cwd.data();
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvtestXXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable buffer with its own terminating
  // zero.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data())) {
    path_ = buf.data();
  } else {
    ADD_FAILURE() << "cannot make a temporary directory from " << pattern;
  }
}

TempDir::~TempDir() {
  if (!startDir_.empty() && ::chdir(startDir_.c_str()) != 0) {
    // The start directory went away; any directory outside the tree will do.
    if (::chdir("/") != 0) {
    }
  }
  // Empty when the constructor could not make the directory.
  if (path_.empty()) return;
  std::error_code ec;
  // Directories made read-only by a test must be writable again to be emptied.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // is_directory follows links, so without the second check the permissions of a link's target
    // outside the tree would change.
    if (it->is_directory(ec) && !it->is_symlink(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  std::string p = file(name);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << p;
  return p;
}

std::string TempDir::read(const std::string& name) const { return orvtest::readWhole(file(name)); }

std::string TempDir::makeDir(const std::string& name) const {
  std::string p = file(name);
  std::error_code ec;
  // create_directories also returns false for a directory that already exists, so making one twice
  // fails the test.
  if (!std::filesystem::create_directories(p, ec)) ADD_FAILURE() << "cannot make " << p;
  return p;
}
