// Orvandel - drivers/unixmail/Maildir.cc

#include "drivers/unixmail/Maildir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/FileUtil.h"
#include "drivers/unixmail/MailHeader.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "status/LetterStatusFile.h"

namespace orv {

bool Maildir::isMaildir(const std::string& directory) {
  return platform::isDirectory(joinPath(directory, "cur")) &&
         platform::isDirectory(joinPath(directory, "new"));
}

Maildir::Maildir(const std::string& directory) {
  for (const char* sub : {"cur", "new"}) {
    std::string dir = joinPath(directory, sub);
    std::vector<std::string> names;
    // A subdirectory that cannot be listed adds no letters; the other one is still read.
    if (!platform::listDirectory(dir, &names)) continue;
    for (const std::string& name : names) {
      if (name.empty() || name[0] == '.') continue;
      std::string path = joinPath(dir, name);
      if (!platform::isRegularEntry(path)) continue;
      Letter l;
      l.path = path;
      size_t colon = name.find(':');
      // Without a colon, substr(0, npos) keeps the whole name and the letter stays unread.
      // "1700000000.M1.host:2,FS" gives "1700000000.M1.host", and the S is looked for only after
      // ":2,".
      l.unique = name.substr(0, colon);
      if (colon != std::string::npos && name.compare(colon, 3, ":2,") == 0)
        l.read = name.find('S', colon + 3) != std::string::npos;
      letters_.push_back(std::move(l));
    }
  }
  // Unique names begin with the delivery time in seconds.
  std::sort(letters_.begin(), letters_.end(), [](const Letter& a, const Letter& b) {
    // strtoull stops at the first character that is no digit, so 999999999.x comes before
    // 1000000000.y, which comparing the strings would reverse. Equal times fall back to the whole
    // name, which keeps the order fixed.
    unsigned long long ta = std::strtoull(a.unique.c_str(), nullptr, 10);
    unsigned long long tb = std::strtoull(b.unique.c_str(), nullptr, 10);
    if (ta != tb) return ta < tb;
    return a.unique < b.unique;
  });
}

uint64_t Maildir::key(int i) const {
  return LetterStatusFile::keyOf("maildir:" + letters_[i].unique);
}

std::string Maildir::read(int i, bool headOnly) const {
  std::string out;
  platform::FilePtr f = platform::openFile(letters_[i].path, "rb");
  // A letter that cannot be opened, for instance because its file was renamed after the
  // constructor listed it, reads as an empty string.
  if (!f) return out;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, headOnly ? 8192 : sizeof buf, f.get())) > 0) {
    // An empty line may begin up to two bytes before the new ones.
    size_t from = out.size() > 2 ? out.size() - 2 : 0;
    out.append(buf, n);
    size_t end = headOnly ? headerEnd(out, from) : 0;
    if (end != 0) {
      // The last block usually runs on into the body; what follows the empty line is cut off here.
      // While end is 0 the loop goes on, to the end of the file if need be.
      out.resize(end);
      break;
    }
  }
  return out;
}

std::vector<std::string> Maildir::headerLines(int i) const { return splitHeader(read(i, true)); }

std::string Maildir::envelopeSender(int i) const {
  for (const std::string& line : headerLines(i)) {
    // "Return-Path:" is 12 characters long, so the line must hold something after the colon. The
    // first such line decides, and a value of just "<>" gives an empty sender.
    if (line.size() > 12 && startsWithNoCase(line, "Return-Path:")) {
      std::string v = line.substr(12);
      v.erase(std::remove_if(v.begin(), v.end(),
                             [](char c) { return c == '<' || c == '>' || c == ' '; }),
              v.end());
      return v;
    }
  }
  return std::string();
}

std::string Maildir::bytes(int i) const { return read(i, false); }

std::string Maildir::text(int i) const {
  std::string all = bytes(i);
  // Found in a statement of its own: the order in which arguments are evaluated is not fixed, and
  // all is moved from in the call below.
  size_t end = headerEnd(all);
  return letterText(std::move(all), end);
}

}  // namespace orv
