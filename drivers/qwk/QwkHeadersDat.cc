// Orvandel - drivers/qwk/QwkHeadersDat.cc

#include "drivers/qwk/QwkHeadersDat.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>

namespace {

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return std::string();
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// A value as the header fields keep texts: control bytes become blanks.
std::string cleaned(const std::string& s) {
  std::string out = trimmed(s);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return out;
}

}  // namespace

void QwkHeadersDat::parse(const std::string& data) {
  sections_.clear();
  Fields* current = nullptr;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    size_t end = nl == std::string::npos ? data.size() : nl;
    std::string line = data.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();

    if (!line.empty() && line[0] == '[') {
      size_t close = line.find(']');
      std::string key = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      char* stop = nullptr;
      long offset = std::strtol(key.c_str(), &stop, 16);
      bool valid = close != std::string::npos && !key.empty() && *stop == '\0' && offset >= 0;
      current = valid ? &sections_[offset] : nullptr;
      continue;
    }
    size_t colon = line.find(':');
    if (current == nullptr || colon == std::string::npos) continue;
    std::string key = trimmed(line.substr(0, colon));
    std::string value = cleaned(line.substr(colon + 1));
    if (strcasecmp(key.c_str(), "Subject") == 0) {
      current->subject = value;
    } else if (strcasecmp(key.c_str(), "To") == 0) {
      current->to = value;
    } else if (strcasecmp(key.c_str(), "From") == 0) {
      current->from = value;
    }
  }
}

const QwkHeadersDat::Fields* QwkHeadersDat::find(long offset) const {
  auto it = sections_.find(offset);
  return it == sections_.end() ? nullptr : &it->second;
}

std::string QwkHeadersDat::prefer(const std::string& field, const std::string& full) {
  if (full.size() <= field.size()) return field;
  if (strncasecmp(full.c_str(), field.c_str(), field.size()) != 0) return field;
  return full;
}
