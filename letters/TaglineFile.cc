// Orvandel - letters/TaglineFile.cc

#include "letters/TaglineFile.h"

#include <algorithm>
#include <cstdio>

#include "core/FileUtil.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/OwnFile.h"

namespace orv {

bool readTaglines(const std::string& path, std::vector<std::string>* out, bool utf8,
                  std::string* problem) {
  std::string content;
  const platform::OwnFileCheck check = platform::readOwnFile(path, kTaglineFileLimit, &content);
  if (problem) *problem = platform::ownFileMessage(path, check);
  if (!check.ready()) return false;
  std::vector<std::string> taglines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::size_t len = end - start;
    if (len > 0 && content[end - 1] == '\r') --len;
    std::string line = content.substr(start, len);
    start = end + 1;
    const bool utf8Line = isValidUtf8(line);
    if (utf8) {
      if (!utf8Line) line = consoleToUtf8(line, false);
      while (!line.empty()) {
        std::string piece = utf8CutCharacters(line, kTaglineMax);
        line.erase(0, piece.size());
        taglines.push_back(std::move(piece));
      }
      continue;
    }
    if (utf8Line) line = utf8ToCharset(line, false);
    for (std::size_t at = 0; at < line.size(); at += kTaglineMax)
      taglines.push_back(line.substr(at, kTaglineMax));
  }
  *out = std::move(taglines);
  return true;
}

std::string trimTagline(const std::string& text) {
  std::string t = text;
  while (t.size() > 1 && t.back() == ' ') t.pop_back();
  return t;
}

bool storeTagline(const std::string& path, const std::vector<std::string>& taglines,
                  const std::string& text) {
  std::string t = trimTagline(text);
  if (t.empty() || std::find(taglines.begin(), taglines.end(), t) != taglines.end()) return false;
  std::string content;
  // A file that is there but cannot be read is never replaced.
  if (platform::readOwnFile(path, kTaglineFileLimit, &content).refused()) return false;
  // A file whose last line has no line end would run that line and the new
  // tagline together.
  if (!content.empty() && content.back() != '\n') t.insert(t.begin(), '\n');
  t += '\n';
  // Written anew beside the old file, which it replaces when complete.
  return platform::replaceFile(path, content + t);
}

}  // namespace orv
