// Orvandel - lists/AddressbookFile.cc

#include "lists/AddressbookFile.h"

#include <cstdio>

#include "core/FileUtil.h"
#include "lists/TextFields.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"

namespace orv {

namespace {

// The lines of text without their line ends (LF or CR LF).
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<AddressEntry> readAddressbook(const std::string& path) {
  std::vector<AddressEntry> entries;
  std::string content;
  if (!readWholeFile(path, &content)) return entries;
  const std::vector<std::string> lines = splitLines(content);
  size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    const std::string& name = lines[i++];
    if (i < lines.size() && !lines[i].empty()) {
      AddressEntry entry;
      entry.name = name.substr(0, AddressEntry::kNameMax);
      entry.address.parse(lines[i]);
      entries.push_back(entry);
      ++i;
    }
    while (i < lines.size() && !lines[i].empty()) ++i;  // comments up to the empty line
  }
  return entries;
}

bool appendAddress(const std::string& path, const std::string& name, const std::string& address) {
  std::string content;
  platform::FileStatus status;
  // A book that is there but cannot be read is never replaced.
  if (!readWholeFile(path, &content) && platform::statFile(path, &status)) return false;
  std::string record;
  // The new record must follow an empty line, or it would be read as a
  // comment of the last one.
  if (!content.empty()) {
    std::vector<std::string> lines = splitLines(content);
    if (content.back() != '\n') record += "\n";
    if (!lines.empty() && !lines.back().empty()) record += "\n";
  }
  record += name + "\n" + address + "\n\n";
  // The address book is written anew beside the old one and replaces it
  // when complete: a full disk never leaves it cut short.
  return platform::replaceFile(path, content + record);
}

std::string addressText(const NetAddress& address) {
  if (auto ftn = address.format(false)) return *ftn;
  if (auto text = address.format(true)) return *text;
  return std::string();
}

std::string addressbookLine(int width, const AddressEntry* entry) {
  if (!entry) return std::string(width > 0 ? static_cast<size_t>(width) : 0, ' ');
  return fitLeft(" " + fitLeft(entry->name, 31) + " " + addressText(entry->address), width);
}

}  // namespace orv
