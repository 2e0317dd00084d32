// Orvandel - status/LetterStatusFile.cc

#include "status/LetterStatusFile.h"

#include <unistd.h>

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/FileUtil.h"
#include "platform/Files.h"

namespace {

// The first line of every status file.
const char kMagic[] = "Orvandel letter status 1";

}  // namespace

LetterStatusFile::LetterStatusFile(const std::string& infDir, const std::string& source)
    : infDir_(infDir) {
  std::optional<std::string> canonical = platform::canonicalPath(source);
  if (!canonical || infDir.empty()) return;
  source_ = *canonical;
  // The name says which mail file it belongs to; the hash of the whole path
  // keeps two files of one name apart.
  std::string base = splitPath(source_, true);
  if (base.empty()) base = "root";
  for (char& c : base)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  if (base.size() > 32) base.resize(32);
  char name[80];
  std::snprintf(name, sizeof name, "%s-%08" PRIx32 ".read", base.c_str(),
                static_cast<uint32_t>(keyOf(source_) >> 32));
  path_ = joinPath(infDir_, name);
}

bool LetterStatusFile::usable() const {
  return !path_.empty() && platform::isDirectory(infDir_) && ::access(infDir_.c_str(), W_OK | X_OK) == 0;
}

std::unordered_map<uint64_t, uint32_t> LetterStatusFile::load() const {
  std::unordered_map<uint64_t, uint32_t> words;
  if (path_.empty()) return words;
  platform::FilePtr in = platform::openFile(path_, "rb");
  if (!in) return words;
  std::string line;
  auto readLine = [&](std::string* out) {
    out->clear();
    int c;
    while ((c = std::fgetc(in.get())) != EOF && c != '\n') out->push_back(static_cast<char>(c));
    return c != EOF || !out->empty();
  };
  if (!readLine(&line) || line != kMagic) return words;
  if (!readLine(&line) || line != source_) return words;
  while (readLine(&line)) {
    unsigned long long key;
    unsigned word;
    if (std::sscanf(line.c_str(), "%16llx %x", &key, &word) == 2)
      words[static_cast<uint64_t>(key)] = static_cast<uint32_t>(word);
  }
  return words;
}

bool LetterStatusFile::save(const std::vector<std::pair<uint64_t, uint32_t>>& words) const {
  if (!usable()) return false;
  if (words.empty()) {
    platform::FileStatus status;
    return platform::removeFile(path_) || !platform::statFile(path_, &status);
  }
  std::string partial = path_ + "~";
  bool ok = false;
  {
    platform::FilePtr out = platform::openFile(partial, "wb");
    if (!out) return false;
    ok = std::fprintf(out.get(), "%s\n%s\n", kMagic, source_.c_str()) > 0;
    for (const auto& w : words) {
      if (!ok) break;
      ok = std::fprintf(out.get(), "%016" PRIx64 " %" PRIx32 "\n", w.first, w.second) > 0;
    }
    ok = ok && std::fflush(out.get()) == 0 && ::fsync(fileno(out.get())) == 0;
    ok = std::fclose(out.release()) == 0 && ok;
  }
  if (ok) ok = platform::renameFile(partial, path_);
  if (!ok) platform::removeFile(partial);
  return ok;
}

uint64_t LetterStatusFile::keyOf(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t LetterStatusFile::repeatedKey(uint64_t key, int n) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%016" PRIx64 "#%d", key, n);
  return keyOf(buf);
}
