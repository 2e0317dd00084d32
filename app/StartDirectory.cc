// Orvandel - app/StartDirectory.cc

#include "app/StartDirectory.h"

#include <new>

#include "core/FatalError.h"
#include "platform/Files.h"

namespace orv {

namespace {

// Memory given back when an allocation fails, so that the clean-up on the way
// out (removing the work directory) still has some to work with.
char* reserve = nullptr;

void outOfMemory() {
  delete[] reserve;
  reserve = nullptr;
  // A further failure during the clean-up must not come back here.
  std::set_new_handler(nullptr);
  fatalError("Out of memory.");
}

}  // namespace

void StartDirectory::installMemoryHandler() {
  if (!reserve) reserve = new char[64 * 1024];
  std::set_new_handler(outOfMemory);
}

StartDirectory::StartDirectory() {
  installMemoryHandler();
  std::optional<std::string> cwd = platform::currentDirectory();
  if (!cwd) fatalError("Could not read the current directory.");
  if (cwd->size() > kMaxLength) fatalError("Path too long.");
  path_ = *cwd;
  // File names are reported in the case stored on disk here anyway; there is
  // no listing mode to switch.
  restore_.arm([this] { platform::changeDirectory(path_); });
}

}  // namespace orv
