// Orvandel - config/RcReader.cc

#include "config/RcReader.h"

#include <cstdio>

#include "config/Config.h"
#include "core/FileUtil.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The words an enumerated option accepts, by slot; nullptr ends a list.
const char* const* allowedWords(int slot) {
  static const char* const charset[] = {"IBMPC", "LATIN-1", nullptr};
  static const char* const service[] = {"FILE", "PACKET", "REPLY", nullptr};
  static const char* const nameDate[] = {"NAME", "DATE", nullptr};
  static const char* const subjectNumber[] = {"SUBJECT", "NUMBER", nullptr};
  switch (slot) {
    case SLOT_CONSOLE_CHARSET:
      return charset;
    case SLOT_STARTUP_SERVICE:
      return service;
    case SLOT_SORT_PACKETS_BY:
    case SLOT_SORT_SYSTEMS_BY:
      return nameDate;
    case SLOT_SORT_LETTERS_BY:
    case SLOT_SORT_NETMAIL_BY:
      return subjectNumber;
    default:
      return nullptr;
  }
}

std::string message(const char* format, const std::string& name) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, name.c_str());
  return buf;
}

}  // namespace

RcReader::RcReader(Config& config) : config_(config) {}

bool RcReader::readLine(std::FILE* file, std::string& line) {
  line.clear();
  int c;
  while (line.size() < kLineMax && (c = std::getc(file)) != EOF) {
    if (c == '\r') {
      int next = std::getc(file);
      if (next == '\n') {
        line += '\n';
        return true;
      }
      if (next != EOF) std::ungetc(next, file);
    }
    line += static_cast<char>(c);
    if (c == '\n') return true;
  }
  return !line.empty();
}

std::string RcReader::handleLine(const std::string& raw) {
  const bool complete = !raw.empty() && raw.back() == '\n';
  // A comment longer than one piece stays a comment to its end.
  if (inComment_) {
    inComment_ = !complete;
    return std::string();
  }
  if (raw.empty()) return std::string();
  if (raw[0] == '#' || raw[0] == '[') {
    inComment_ = !complete;
    return std::string();
  }
  std::string line = raw;
  chopNewline(line);
  std::size_t pos = 0;
  while (pos < line.size() && isBlank(line[pos])) ++pos;
  if (pos == line.size()) return std::string();

  std::size_t end = pos;
  while (end < line.size() && !isBlank(line[end]) && line[end] != ':') ++end;
  std::string name = line.substr(pos, end - pos);
  std::string value;
  if (end < line.size()) {
    std::size_t v = end;
    while (v < line.size() && (isBlank(line[v]) || line[v] == ':')) ++v;
    value = line.substr(v);
  }
  cleanValue(value);

  // An empty name matches the first entry, as the table lookup always did;
  // that slot is set again when the work directory is made.
  int slot = -1;
  for (int n = 0; n < SLOT_COUNT; ++n) {
    if (sameNoCase(name, Config::keyName(n))) {
      slot = n;
      break;
    }
  }
  if (slot < 0) return message("Unknow option '%.32s'.", name);
  if (value.empty()) return message("Empty option '%.32s'.", name);
  if (const char* const* words = allowedWords(slot)) {
    bool ok = false;
    for (; *words && !ok; ++words) ok = sameNoCase(value, *words);
    if (!ok) return message("Invalid value, option '%.32s'.", name);
  }
  if (slot >= SLOT_HOME && slot <= SLOT_EDITOR) value = expandHome(markDirPath(value));
  config_.set(slot, value);
  return std::string();
}

std::string RcReader::readFile(std::FILE* file) {
  std::string line;
  inComment_ = false;
  while (readLine(file, line)) {
    std::string error = handleLine(line);
    if (!error.empty()) return error;
  }
  return std::string();
}
