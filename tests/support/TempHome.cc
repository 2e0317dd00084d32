// Orvandel - tests/support/TempHome.cc

#include "tests/support/TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/FileChecks.h"

// Creates a uniquely named directory to serve as a home and deletes it with the object. Reads and
// writes take names relative to it. If creation fails the path stays empty, which callers can
// check through path(), and the destructor then removes nothing.
TempHome::TempHome() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvhome.XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data())) path_ = buffer.data();
}

TempHome::~TempHome() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempHome::file(const std::string& name) const { return path_ + "/" + name; }

void TempHome::writeFile(const std::string& name, const std::string& content) const {
  std::filesystem::path p(file(name));
  std::error_code ignored;
  // Parents are made first because an output stream does not create them. An error here is
  // dropped, and the write after it reports nothing either.
  std::filesystem::create_directories(p.parent_path(), ignored);
  std::ofstream(p, std::ios::binary) << content;
}

void TempHome::writeRc(const std::string& content) const { writeFile("orvnd.rc", content); }

std::string TempHome::readFile(const std::string& name) const {
  return orvtest::readWhole(file(name));
}
