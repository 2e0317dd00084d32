// Orvandel - status/LetterStatusFile.cc

#include "status/LetterStatusFile.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/FileUtil.h"
#include "platform/Files.h"
#include "platform/OwnFile.h"

namespace orv {

namespace {

// The first line of every status file.
const char kMagic[] = "Orvandel letter status 1";

}  // namespace

// Keeps letter states as pairs of a 64-bit key and a status word in a text file: the magic line,
// the source path, then one line per letter. The constructor derives the file name, load parses
// the file into sorted pairs, and find searches them. A file that load refuses is noted in
// problem_, which makes usable false and stops save, so load has to come before save for such a
// file to be left alone.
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
  // Only the upper half of the hash goes in, as 8 digits. With at most 32 characters of base and
  // the ending, the name takes at most 46 characters and fits the buffer.
  std::snprintf(name, sizeof name, "%s-%08" PRIx32 ".read", base.c_str(),
                static_cast<uint32_t>(keyOf(source_) >> 32));
  path_ = joinPath(infDir_, name);
}

bool LetterStatusFile::usable() const {
  return !path_.empty() && problem_.empty() && platform::isDirectory(infDir_) &&
         ::access(infDir_.c_str(), W_OK | X_OK) == 0;
}

LetterStatusFile::Words LetterStatusFile::load() {
  Words words;
  if (path_.empty()) return words;
  // Read whole and parsed by hand: a large mail file has many letters, and
  // this runs while it opens.
  std::string text;
  const platform::OwnFileCheck check = platform::readOwnFile(path_, kFileLimit, &text);
  if (check.refused()) problem_ = platform::ownFileMessage(path_, check);
  if (!check.ready()) return words;
  std::string head = std::string(kMagic) + "\n" + source_ + "\n";
  // The name carries only half of the hash, so the full path in the head decides whether the file
  // belongs to this source.
  if (text.compare(0, head.size(), head) != 0) return words;
  words.reserve(text.size() / 20);
  auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  // Lines of 16 hex digits, a blank, up to 8 hex digits.
  for (size_t at = head.size(); at < text.size();) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    const char* p = text.data() + at;
    size_t len = nl - at;
    at = nl + 1;
    // The key and the blank take 17 characters and the word 1 to 8, hence 18 to 25. A line of
    // another length is skipped and reading goes on.
    if (len < 18 || len > 25 || p[16] != ' ') continue;
    uint64_t key = 0;
    uint32_t word = 0;
    bool ok = true;
    for (size_t k = 0; k < len && ok; ++k) {
      if (k == 16) continue;
      int v = hexValue(p[k]);
      ok = v >= 0;
      if (k < 16)
        key = key << 4 | static_cast<uint64_t>(v);
      else
        word = word << 4 | static_cast<uint32_t>(v);
    }
    if (ok) words.emplace_back(key, word);
  }
  // The binary search in find needs this order; lines written by save are sorted already, so the
  // check usually spares the sort.
  if (!std::is_sorted(words.begin(), words.end())) std::sort(words.begin(), words.end());
  return words;
}

bool LetterStatusFile::save(Words words) const {
  if (!usable()) return false;
  if (words.empty()) {
    platform::FileStatus status;
    // A file that is already gone counts as removed.
    return platform::removeFile(path_) || !platform::statFile(path_, &status);
  }
  std::sort(words.begin(), words.end());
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
    // The data has to be on disk before the rename, or a crash could leave the final name on an
    // incomplete file. fsync covers only what fflush has handed to the system.
    ok = ok && std::fflush(out.get()) == 0 && ::fsync(fileno(out.get())) == 0;
    // fclose stands before ok so that it runs even after a failed write; release keeps the FilePtr
    // from closing the stream again.
    ok = std::fclose(out.release()) == 0 && ok;
  }
  if (ok) ok = platform::renameFile(partial, path_);
  if (!ok) platform::removeFile(partial);
  return ok;
}

const uint32_t* LetterStatusFile::find(const Words& words, uint64_t key) {
  // Zero is the smallest word, so the search lands on the first pair with this key whatever its
  // word is.
  auto at = std::lower_bound(words.begin(), words.end(), std::make_pair(key, uint32_t{0}));
  return at != words.end() && at->first == key ? &at->second : nullptr;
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

}  // namespace orv
