// Orvandel - drivers/hudson/AreasBbs.cc

#include "drivers/hudson/AreasBbs.h"

#include <cstdio>
#include <memory>

#include "drivers/hudson/HudsonHeader.h"

namespace orv {

namespace {
// Turns an areas.bbs file into board entries: readAreasBbs collects lines of at most kKeep
// characters, and parseAreasBbsLine takes a board number and one word from each. The first
// accepted line for a board wins.
constexpr size_t kKeep = 255;
}  // namespace

bool parseAreasBbsLine(const std::string& line, AreasBbsEntry& out) {
  if (line.empty() || line[0] == ';') return false;
  int board = 0;
  char name[50];
  int got = std::sscanf(line.c_str(), "%d %49s", &board, name);
  if (got < 1 || board < 1 || board > HUDSON_BOARDS) return false;
  out.board = board;
  // "12 GENERAL chat" gives board 12 named "GENERAL"; "12" alone gives "unavailable".
  out.name = got == 2 ? name : "unavailable";
  return true;
}

bool readAreasBbs(const std::string& path, std::vector<AreasBbsEntry>& out) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!f) return false;
  bool seen[HUDSON_BOARDS + 1] = {};
  std::string line;
  int c;
  bool more = true;
  while (more) {
    line.clear();
    // Only the start of a line matters: the rest of a very long one is skipped.
    while ((c = std::fgetc(f.get())) != EOF && c != '\n')
      if (line.size() < kKeep) line += static_cast<char>(c);
    // The loop ends only after this line is parsed, so a last line without a line end still
    // counts.
    more = c != EOF;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    AreasBbsEntry e;
    if (!parseAreasBbsLine(line, e) || seen[e.board]) continue;
    seen[e.board] = true;
    out.push_back(e);
  }
  return true;
}

}  // namespace orv
