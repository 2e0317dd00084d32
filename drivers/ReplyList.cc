// Orvandel - drivers/ReplyList.cc

#include "drivers/ReplyList.h"

#include <cstdio>

#include "core/FileUtil.h"

namespace orv {

std::string ReplyTexts::newTextFile(const std::string& dir, const char* format) {
  // More than any work directory will hold: the names of one run's replies.
  constexpr int kMostNames = 1000000;
  for (int i = 1; i < kMostNames; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, format, i);
    std::string path = joinPath(dir, name);
    if (platform::createPrivateFile(path)) return path;
    if (!platform::isDirectory(dir)) break;
  }
  return std::string();
}

}  // namespace orv
