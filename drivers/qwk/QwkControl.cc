// Orvandel - drivers/qwk/QwkControl.cc

#include "drivers/qwk/QwkControl.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>

namespace orv {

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

// A line that is a decimal number, blanks around it allowed.
bool isNumber(const std::string& line) {
  size_t a = line.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  size_t b = line.find_last_not_of(' ');
  for (size_t i = a; i <= b; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
  }
  return true;
}

}  // namespace

std::string QwkControl::cutSysopTitle(const std::string& line) {
  size_t n = line.size();
  if (n <= 6 || strcasecmp(line.c_str() + n - 5, "sysop") != 0) return line;
  size_t before = n - 6;  // the character before "Sysop"
  if (line[before] == ',') return line.substr(0, before);
  if (line[before] == ' ' && before > 0 && line[before - 1] == ',')
    return line.substr(0, before - 1);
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

  packetTime_ = parsePacketDate(line(6));

  conferences_.clear();
  if (lines.size() < 11) return;
  long highest = std::strtol(lines[10].c_str(), nullptr, 10);
  // n + 1 conferences follow, two lines each; a count larger than the file
  // holds ends with the file. Some writers list the names alone: when the
  // first number line is no number, every line is a name and the
  // conferences are numbered 0, 1, 2...
  bool namesOnly = lines.size() > 11 && !isNumber(lines[11]);
  for (long i = 0; i <= highest; ++i) {
    size_t at = 11 + (namesOnly ? 1 : 2) * static_cast<size_t>(i);
    if (at >= lines.size()) break;
    QwkConference c;
    if (namesOnly) {
      c.number = static_cast<int>(i);
      c.name = lines[at];
    } else {
      c.number = static_cast<int>(std::strtol(lines[at].c_str(), nullptr, 10));
      c.name = at + 1 < lines.size() ? lines[at + 1] : std::string();
    }
    conferences_.push_back(c);
  }
}

std::optional<std::time_t> QwkControl::parsePacketDate(const std::string& line) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char sep1 = 0, sep2 = 0;
  int fields = std::sscanf(line.c_str(), "%2d%c%2d%c%4d,%2d:%2d:%2d", &month, &sep1, &day, &sep2,
                           &year, &hour, &minute, &second);
  if (fields < 5 || sep1 != sep2 || (sep1 != '-' && sep1 != '/')) return std::nullopt;
  if (year < 100) year += year < 80 ? 2000 : 1900;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  std::time_t value = std::mktime(&t);
  if (value == static_cast<std::time_t>(-1)) return std::nullopt;
  return value;
}

}  // namespace orv
