// Orvandel - drivers/qwk/QwkControl.cc

#include "drivers/qwk/QwkControl.h"

#include <strings.h>

#include <cstdlib>

namespace {

constexpr size_t MAX_LINE = 127;

// Splits the file into lines without their CR and LF, each cut to MAX_LINE.
std::vector<std::string> splitLines(const std::string& data) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    size_t end = nl == std::string::npos ? data.size() : nl;
    std::string line = data.substr(pos, end - pos);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.size() > MAX_LINE) line.resize(MAX_LINE);
    lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

}  // namespace

std::string QwkControl::cutSysopTitle(const std::string& line) {
  size_t n = line.size();
  if (n <= 6 || strcasecmp(line.c_str() + n - 5, "sysop") != 0) return line;
  size_t before = n - 6;  // the character before "Sysop"
  if (line[before] == ',') return line.substr(0, before);
  if (line[before] == ' ' && before > 0 && line[before - 1] == ',') return line.substr(0, before - 1);
  return line;
}

void QwkControl::parse(const std::string& data) {
  std::vector<std::string> lines = splitLines(data);
  auto line = [&lines](size_t n) { return n <= lines.size() ? lines[n - 1] : std::string(); };

  bbsName_ = line(1);
  sysopName_ = cutSysopTitle(line(4));
  std::string serial = line(5);
  size_t comma = serial.find(',');
  bbsId_ = comma == std::string::npos ? std::string() : serial.substr(comma + 1, 8);
  userName_ = line(7);

  conferences_.clear();
  if (lines.size() < 11) return;
  long highest = std::strtol(lines[10].c_str(), nullptr, 10);
  // n + 1 conferences follow, two lines each; a count larger than the file
  // holds ends with the file.
  for (long i = 0; i <= highest; ++i) {
    size_t at = 11 + 2 * static_cast<size_t>(i);
    if (at >= lines.size()) break;
    QwkConference c;
    c.number = static_cast<int>(std::strtol(lines[at].c_str(), nullptr, 10));
    c.name = at + 1 < lines.size() ? lines[at + 1] : std::string();
    conferences_.push_back(c);
  }
}
