// Orvandel - drivers/jam/JamAreaList.cc

#include "drivers/jam/JamAreaList.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "core/FileUtil.h"
#include "platform/Files.h"

namespace orv {

namespace {

bool same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The words of a line: runs of non-blanks, or text in double quotes (the
// quotes left out).
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) end = line.size();
      word = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string::npos) end = line.size();
      word = line.substr(i, end - i);
      i = end;
    }
    words.push_back(word);
  }
  return words;
}

std::string absoluteIn(const std::string& dir, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return joinPath(dir, path);
}

// A word of a plain or areas.bbs line that is a path: it holds a slash and
// is no FTN address ("2:240/1", "240/1.5", CrashMail's "%2:240/1").
bool isPath(const std::string& word) {
  if (word.find('/') == std::string::npos) return false;
  for (char c : word)
    if (!std::isdigit(static_cast<unsigned char>(c)) && !std::strchr(":/.%!&@*", c)) return true;
  return false;
}

bool hasBase(const std::string& path) {
  return platform::findNameNoCase(splitPath(path, false), splitPath(path, true) + ".jhr")
      .has_value();
}

bool entry(const std::string& tag, const std::string& base, const std::string& listDir,
           JamAreaEntry::Kind kind, JamAreaEntry* out) {
  if (tag.empty() || base.empty()) return false;
  out->tag = tag;
  out->base = base;
  out->path = absoluteIn(listDir, base);
  out->kind = kind;
  return true;
}

bool isAreaKeyword(const std::string& word) {
  static const char* const kKeywords[] = {"AREA",        "NETMAIL",   "LOCALAREA", "EchoArea",
                                          "NetmailArea", "LocalArea", "BadArea",   "DupeArea"};
  for (const char* k : kKeywords)
    if (same(word, k)) return true;
  return false;
}

}  // namespace

std::vector<JamAreaEntry> jamAreasOfDirectory(const std::string& dir,
                                              const std::vector<std::string>& names) {
  std::string written = dir;
  for (;;) {
    if (written.size() > 2 && written.compare(written.size() - 2, 2, "/.") == 0)
      written.resize(written.size() - 2);
    else if (written.size() > 1 && written.back() == '/')
      written.pop_back();
    else
      break;
  }
  std::vector<JamAreaEntry> out;
  for (const std::string& name : names) {
    if (name.size() <= 4 || strcasecmp(name.c_str() + name.size() - 4, ".jhr") != 0) continue;
    const std::string stem = name.substr(0, name.size() - 4);
    JamAreaEntry e;
    e.tag = stem;
    e.base = written + "/" + stem;
    e.path = e.base;
    out.push_back(e);
  }
  std::sort(out.begin(), out.end(),
            [](const JamAreaEntry& a, const JamAreaEntry& b) { return a.tag < b.tag; });
  return out;
}

bool parseJamAreaLine(const std::string& line, const std::string& listDir, JamAreaEntry* out,
                      bool keywordsOnly) {
  using Kind = JamAreaEntry::Kind;
  std::vector<std::string> w = wordsOf(line);
  if (w.empty() || w[0].empty() || w[0][0] == ';' || w[0][0] == '#') return false;
  const std::string& key = w[0];

  // CrashMail: AREA "TAG" AKA TYPE "PATH".
  if (same(key, "AREA") || same(key, "NETMAIL") || same(key, "LOCALAREA")) {
    if (w.size() < 5 || !same(w[3], "JAM")) return false;
    const Kind kind = same(key, "NETMAIL")     ? Kind::Netmail
                      : same(key, "LOCALAREA") ? Kind::Local
                                               : Kind::Echo;
    return entry(w[1], w[4], listDir, kind, out);
  }
  // husky: EchoArea TAG PATH [options], "-b Jam" among them.
  static const char* const kHusky[] = {"EchoArea", "NetmailArea", "LocalArea", "BadArea",
                                       "DupeArea"};
  for (const char* h : kHusky) {
    if (!same(key, h)) continue;
    if (w.size() < 3 || same(w[2], "passthrough")) return false;
    bool jam = false, typed = false;
    std::string title;
    for (size_t i = 3; i + 1 < w.size(); ++i) {
      if (same(w[i], "-b")) {
        typed = true;
        jam = same(w[i + 1], "jam");
      } else if (same(w[i], "-d")) {
        title = w[i + 1];
      }
    }
    if (!typed) jam = hasBase(absoluteIn(listDir, w[2]));
    if (!jam) return false;
    const Kind kind = same(key, "NetmailArea") ? Kind::Netmail
                      : same(key, "EchoArea")  ? Kind::Echo
                                               : Kind::Local;
    if (!entry(w[1], w[2], listDir, kind, out)) return false;
    out->title = title;
    return true;
  }
  if (w.size() < 2 || keywordsOnly) return false;
  // areas.bbs: PATH TAG [links]; plain: TAG PATH.
  if (isPath(w[0])) return entry(w[1], w[0], listDir, Kind::Unknown, out);
  if (w.size() == 2 && isPath(w[1])) return entry(w[0], w[1], listDir, Kind::Unknown, out);
  return false;
}

namespace {

// A line of an area list and the directory its relative paths start from.
struct ListLine {
  std::string text;
  std::string dir;
};

// The lines of the list at path, with those of the files its husky-style
// "include FILE" lines name in their place (a relative FILE from the
// including list's directory; a file already being read is not read again).
bool collectLines(const std::string& path, int depth, std::set<std::string>* reading,
                  std::vector<ListLine>* out, std::string* reason) {
  std::string text, why;
  if (!platform::readFile(path, &text, &why)) {
    if (reason) *reason = depth == 0 ? why : path + ": " + why;
    return false;
  }
  const std::string key = platform::canonicalPath(path).value_or(path);
  if (!reading->insert(key).second) return true;
  const std::string dir = splitPath(path, false);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = wordsOf(line);
    if (w.size() >= 2 && same(w[0], "include") && depth < 8) {
      if (!collectLines(absoluteIn(dir, w[1]), depth + 1, reading, out, reason)) return false;
      continue;
    }
    out->push_back({line, dir});
  }
  reading->erase(key);
  return true;
}

}  // namespace

bool readJamAreaList(const std::string& listPath, std::vector<JamAreaEntry>* out,
                     std::string* reason) {
  std::vector<ListLine> lines;
  std::set<std::string> reading;
  if (!collectLines(listPath, 0, &reading, &lines, reason)) return false;
  // A tosser's configuration names its areas by keywords; its other lines
  // (INBOUND /var/spool/in) are no plain area lines.
  bool keywords = false;
  for (const ListLine& l : lines) {
    const std::vector<std::string> w = wordsOf(l.text);
    if ((keywords = !w.empty() && isAreaKeyword(w[0]))) break;
  }
  std::set<std::string> tags;
  bool last = false;     // the last area line read gave out->back()
  std::string baseType;  // husky: the -b of the EchoAreaDefaults in force
  for (const ListLine& l : lines) {
    std::string line = l.text;
    // CrashMail's description of the area above.
    std::vector<std::string> w = wordsOf(line);
    if (!w.empty() && same(w[0], "EchoAreaDefaults")) {
      baseType.clear();
      for (size_t i = 1; i + 1 < w.size(); ++i)
        if (same(w[i], "-b")) baseType = w[i + 1];
      continue;
    }
    if (!baseType.empty() && w.size() >= 3 && same(w[0], "EchoArea") &&
        std::none_of(w.begin(), w.end(), [](const std::string& x) { return same(x, "-b"); }))
      line += " -b " + baseType;
    if (w.size() >= 2 && same(w[0], "DESCRIPTION") && !out->empty() && last) {
      out->back().title = w[1];
      continue;
    }
    JamAreaEntry e;
    if (!parseJamAreaLine(line, l.dir, &e, keywords)) {
      // Another area began: a description after it is not ours.
      if (!w.empty() && (same(w[0], "AREA") || same(w[0], "NETMAIL") || same(w[0], "LOCALAREA")))
        last = false;
      continue;
    }
    last = false;
    std::string key = e.tag;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!tags.insert(key).second) continue;
    out->push_back(e);
    last = true;
  }
  return true;
}

}  // namespace orv
