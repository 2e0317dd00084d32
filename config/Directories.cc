// Orvandel - config/Directories.cc

#include "config/Directories.h"

#include <cstdio>
#include <vector>

#include "core/FileUtil.h"
#include "platform/Files.h"
#include "platform/OwnFile.h"

namespace orv {

// Provides the directories and the taglines file of a start: each is first probed by listing or
// opening it, and only when that fails is it announced and created.
const char* const kDefaultTagline =
    "Orvandel, the new multi-platform, multi-format offline mail reader!";

bool ensureDir(const std::string& path, bool verbose) {
  std::vector<std::string> names;
  // The names are dropped; being able to list the directory is the test.
  if (platform::listDirectory(path, &names)) return true;
  if (verbose) {
    std::printf("Creating %s...\n", dosPath(path).c_str());
    std::fflush(stdout);
  }
  return platform::makePrivateDirectory(path);
}

bool ensureTaglines(const std::string& path) {
  // Whatever is there already is left to the reading of the taglines, which
  // says so when it is no file to read (a FIFO would stop the start here).
  platform::OwnFileCheck check;
  platform::openOwnFile(path, 0, &check);
  if (check.kind != platform::OwnFileCheck::Missing) return true;
  std::printf("Creating %s...\n", dosPath(path).c_str());
  std::fflush(stdout);
  // "x": a file that exists but cannot be read is left alone.
  platform::FilePtr file = platform::openFile(path, "wx");
  if (!file) return false;
  bool ok = std::fputs(kDefaultTagline, file.get()) >= 0 && std::fputc('\n', file.get()) != EOF;
  return std::fclose(file.release()) == 0 && ok;
}

}  // namespace orv
