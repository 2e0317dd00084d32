// Orvandel - fuzz/support/FuzzInput.h
// The inputs of the fuzz targets that read several files at once (a packet,
// a message base): one byte of switches, then the files, each introduced by
// the marker "\xF7@@", its name and a line feed. The seed maker writes this
// form from the test builders; the targets split it again.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzinput {

struct File {
  std::string name;
  std::string data;
};

constexpr char kMarker[] = "\xF7@@";
constexpr std::size_t kMarkerSize = 3;

struct Input {
  unsigned switches = 0;
  std::vector<File> files;
};

// Names are cut to 40 characters and made plain names of a directory.
inline std::string plainName(const std::string& raw) {
  std::string name;
  for (char c : raw.substr(0, 40)) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-' || c == '$';
    name += ok ? c : '_';
  }
  if (name.empty() || name[0] == '.') name.insert(name.begin(), '_');
  return name;
}

inline Input split(const uint8_t* data, std::size_t size) {
  Input in;
  std::string s(reinterpret_cast<const char*>(data), size);
  if (!s.empty()) in.switches = static_cast<unsigned char>(s[0]);
  std::size_t pos = s.find(kMarker, 1);
  while (pos != std::string::npos) {
    std::size_t nameStart = pos + kMarkerSize;
    std::size_t eol = s.find('\n', nameStart);
    if (eol == std::string::npos) break;
    std::size_t next = s.find(kMarker, eol + 1);
    File f;
    f.name = plainName(s.substr(nameStart, eol - nameStart));
    f.data = s.substr(eol + 1, next == std::string::npos ? std::string::npos : next - eol - 1);
    in.files.push_back(std::move(f));
    pos = next;
  }
  return in;
}

inline std::string join(unsigned switches, const std::vector<File>& files) {
  std::string out(1, static_cast<char>(switches));
  for (const File& f : files) {
    out += kMarker;
    out += f.name;
    out += '\n';
    out += f.data;
  }
  return out;
}

}  // namespace fuzzinput
