// Orvandel - config/RcReader.cc

#include "config/RcReader.h"

#include "config/Options.h"

#include <cstdio>

#include "config/Config.h"
#include "core/FileUtil.h"

namespace orv {

namespace {

// Turns the lines of an rc file into stored option values. readFile feeds each piece from readLine
// to handleLine, which splits it into name and value, checks the value against the option's slot
// and stores it in the Config; the first message returned ends the loop. inComment_ carries over
// between handleLine calls, so the pieces of a line must arrive in order.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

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
      // Only a pair of carriage return and newline is folded; after a lone return the next
      // character goes back to be read normally.
      if (next != EOF) std::ungetc(next, file);
    }
    line += static_cast<char>(c);
    if (c == '\n') return true;
  }
  // A last line without a newline still counts; false means nothing was read.
  return !line.empty();
}

std::string RcReader::handleLine(const std::string& raw) {
  const bool complete = !raw.empty() && raw.back() == '\n';
  // A comment longer than one piece stays a comment to its end.
  if (inComment_) {
    // A 127-character comment piece has no newline, so the next piece is skipped too, even if it
    // looks like an option.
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
    // Blanks and colons are skipped as one run, so "name: x" and "name x" give the same value;
    // later colons stay in it.
    std::size_t v = end;
    while (v < line.size() && (isBlank(line[v]) || line[v] == ':')) ++v;
    value = line.substr(v);
  }
  cleanValue(value);

  // An empty name matches the first slot, as the table lookup always did;
  // that slot has no option and its value is never read.
  const int slot = findOption(name);
  if (slot < 0) return message("Unknow option '%.32s'.", name);
  if (value.empty()) return message("Empty option '%.32s'.", name);
  const OptionSlot& option = optionSlot(slot);
  if (const char* const* words = option.words) {
    bool ok = false;
    for (; *words && !ok; ++words) ok = sameNoCase(value, *words);
    if (!ok) return message("Invalid value, option '%.32s'.", name);
  }
  // Refused here because Options would otherwise quietly fall back to its default limit.
  if (option.kind == OptionKind::Size && !Options::parseSize(value))
    return message("Invalid value, option '%.32s'.", name);
  if (option.kind == OptionKind::Path || option.kind == OptionKind::Command)
    value = expandHome(markDirPath(value));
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

}  // namespace orv
