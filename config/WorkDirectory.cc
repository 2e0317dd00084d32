// Orvandel - config/WorkDirectory.cc

#include "config/WorkDirectory.h"

#include <optional>

#include "core/FileUtil.h"
#include "platform/Files.h"

namespace orv {

WorkDirectory::WorkDirectory(const std::string& parent) {
  std::optional<std::string> made = platform::makeTempDirectory(parent);
  if (!made) return;
  path_ = *made;
  cleanup_.arm([this] { remove(); });
  for (auto [slot, name] : {std::pair<std::string*, const char*>{&downwork_, "downwork"},
                            {&upwork_, "upwork"},
                            {&infwork_, "infwork"}}) {
    std::string sub = joinPath(path_, name);
    if (!platform::makePrivateDirectory(sub)) {
      cleanup_.run();
      return;
    }
    *slot = sub;
  }
  ok_ = true;
}

void WorkDirectory::remove() {
  for (const std::string* sub : {&downwork_, &upwork_, &infwork_})
    if (!sub->empty()) clearDirectory(*sub);
  // Letter files live in the work directory itself (their drivers own them
  // until the run ends), so its own files go as well.
  if (!path_.empty()) clearDirectory(path_);
  for (const std::string* sub : {&downwork_, &upwork_, &infwork_})
    if (!sub->empty()) platform::removeDirectory(*sub);
  platform::removeDirectory(path_);
}

}  // namespace orv
