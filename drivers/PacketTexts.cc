// Orvandel - drivers/PacketTexts.cc

#include "drivers/PacketTexts.h"

#include <algorithm>
#include <cctype>

#include "core/FileUtil.h"
#include "platform/Files.h"

namespace orv {

namespace {

// The lines of control.dat, without their line ends.
std::vector<std::string> controlLines(const std::string& directory) {
  std::vector<std::string> lines;
  const std::optional<std::string> name = platform::findNameNoCase(directory, "control.dat");
  std::string text;
  if (!name || !readWholeFile(joinPath(directory, *name), &text)) return lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

bool startsNoCase(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i)
    if (i >= s.size() || std::toupper(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

std::vector<PacketText> packetTexts(const std::string& directory) {
  std::vector<PacketText> texts;
  auto add = [&](const std::string& title, const std::string& wanted) {
    if (wanted.empty() || wanted.find('/') != std::string::npos) return;
    const std::optional<std::string> name = platform::findNameNoCase(directory, wanted);
    if (!name) return;
    for (const PacketText& t : texts)
      if (t.file == *name) return;
    texts.push_back({title + " (" + *name + ")", *name});
  };
  // control.dat: line 11 holds the highest conference number, then a number
  // and a name line for each conference; the welcome, news and goodbye
  // files follow.
  const std::vector<std::string> lines = controlLines(directory);
  if (lines.size() > 11) {
    long conferences = 0;
    try {
      conferences = std::stol(lines[10]) + 1;
    } catch (...) {
      conferences = -1;
    }
    if (conferences >= 0 && conferences < 100000) {
      const size_t first = 11 + 2 * static_cast<size_t>(conferences);
      const char* const titles[] = {"Welcome screen", "News", "Goodbye screen"};
      for (size_t k = 0; k < 3 && first + k < lines.size(); ++k) add(titles[k], lines[first + k]);
    }
  }
  std::vector<std::string> names;
  if (platform::listDirectory(directory, &names)) {
    std::sort(names.begin(), names.end());
    // A Blue Wave packet's .inf file names up to five files for the reader
    // to show, 13 bytes each after its version byte.
    for (const std::string& name : names) {
      if (name.size() < 5 || !startsNoCase(name.substr(name.size() - 4), ".INF")) continue;
      std::string head;
      if (!readWholeFile(joinPath(directory, name), &head) || head.size() < 1230) continue;
      for (int k = 0; k < 5; ++k) {
        const std::string field = head.substr(1 + 13 * static_cast<size_t>(k), 13);
        add("Packet file", field.substr(0, field.find('\0')));
      }
    }
    for (const std::string& name : names)
      if (startsNoCase(name, "BLT-")) add("Bulletin", name);
    add("New files", "NEWFILES.DAT");
  }
  return texts;
}

}  // namespace orv
