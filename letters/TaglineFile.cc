// Orvandel - letters/TaglineFile.cc

#include "letters/TaglineFile.h"

#include <algorithm>
#include <cstdio>

#include "platform/Files.h"

bool readTaglines(const std::string& path, std::vector<std::string>* out) {
  platform::FilePtr file = platform::openFile(path, "rb");
  if (!file) return false;
  std::vector<std::string> taglines;
  std::string line;
  auto finishLine = [&]() {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (std::size_t at = 0; at < line.size(); at += kTaglineMax)
      taglines.push_back(line.substr(at, kTaglineMax));
    line.clear();
  };
  int c;
  while ((c = std::fgetc(file.get())) != EOF) {
    if (c == '\n')
      finishLine();
    else
      line += static_cast<char>(c);
  }
  finishLine();
  *out = std::move(taglines);
  return true;
}

namespace {

// True when the file at path is empty or its last byte is a line feed.
bool endsWithLineFeed(const std::string& path) {
  platform::FilePtr file = platform::openFile(path, "rb");
  if (!file || std::fseek(file.get(), -1, SEEK_END) != 0) return true;
  return std::fgetc(file.get()) == '\n';
}

}  // namespace

std::string trimTagline(const std::string& text) {
  std::string t = text;
  while (t.size() > 1 && t.back() == ' ') t.pop_back();
  return t;
}

bool storeTagline(const std::string& path, const std::vector<std::string>& taglines,
                  const std::string& text) {
  std::string t = trimTagline(text);
  if (t.empty() || std::find(taglines.begin(), taglines.end(), t) != taglines.end()) return false;
  platform::FilePtr file = platform::openFile(path, "ab");
  if (!file) return false;
  // A file whose last line has no line end would run that line and the new
  // tagline together.
  if (!endsWithLineFeed(path)) t.insert(t.begin(), '\n');
  t += '\n';
  bool ok = std::fwrite(t.data(), 1, t.size(), file.get()) == t.size();
  return std::fclose(file.release()) == 0 && ok;
}
