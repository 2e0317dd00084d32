// Orvandel - lists/AddressbookFile.cc

#include "lists/AddressbookFile.h"

#include <cctype>
#include <cstdio>

#include "core/FileUtil.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"
#include "screen/TextFields.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/OwnFile.h"

namespace orv {

namespace {

// Reads the book into *content (empty when there is none); false when a
// file is there that was not read, which nothing may then write over.
bool readBook(const std::string& path, std::string* content, std::string* problem = nullptr) {
  const platform::OwnFileCheck check = platform::readOwnFile(path, kAddressbookLimit, content);
  if (problem) *problem = platform::ownFileMessage(path, check);
  return !check.refused();
}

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

// Where a record stands: its name line, and the line after its last
// comment line (the empty line that ends it, or the end of the file).
struct RecordLines {
  size_t name;
  size_t end;
};

// The records of the lines, in order; a name line without its address line
// is none.
std::vector<RecordLines> recordsOf(const std::vector<std::string>& lines) {
  std::vector<RecordLines> records;
  size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    const size_t name = i++;
    const bool hasAddress = i < lines.size() && !lines[i].empty();
    while (i < lines.size() && !lines[i].empty()) ++i;  // comments up to the empty line
    if (hasAddress) records.push_back({name, i});
  }
  return records;
}

// The file again from its lines, with the line end it used.
std::string joinLines(const std::vector<std::string>& lines, const std::string& original) {
  const std::string end = original.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// A name line as held: UTF-8 (utf8) or code page 437, cut to kNameMax.
std::string heldName(const std::string& line, bool utf8) {
  const bool utf8Line = isValidUtf8(line);
  if (utf8)
    return utf8CutCharacters(utf8Line ? line : consoleToUtf8(line, false),
                             static_cast<int>(AddressEntry::kNameMax));
  return (utf8Line ? utf8ToCharset(line, false) : line).substr(0, AddressEntry::kNameMax);
}

}  // namespace

std::vector<AddressEntry> readAddressbook(const std::string& path, bool utf8,
                                          std::string* problem) {
  std::vector<AddressEntry> entries;
  std::string content;
  if (!readBook(path, &content, problem)) return entries;
  const std::vector<std::string> lines = splitLines(content);
  for (const RecordLines& r : recordsOf(lines)) {
    AddressEntry entry;
    entry.name = heldName(lines[r.name], utf8);
    entry.address.parse(lines[r.name + 1]);
    entries.push_back(entry);
  }
  return entries;
}

bool replaceAddress(const std::string& path, int index, const std::string& name,
                    const std::string& address) {
  std::string content;
  if (!readBook(path, &content) || content.empty() || name.empty() || address.empty()) return false;
  std::vector<std::string> lines = splitLines(content);
  const std::vector<RecordLines> records = recordsOf(lines);
  if (index < 0 || index >= static_cast<int>(records.size())) return false;
  const RecordLines& r = records[static_cast<size_t>(index)];
  lines[r.name] = name;
  lines[r.name + 1] = address;
  return platform::replaceFile(path, joinLines(lines, content));
}

bool removeAddress(const std::string& path, int index) {
  std::string content;
  if (!readBook(path, &content) || content.empty()) return false;
  std::vector<std::string> lines = splitLines(content);
  const std::vector<RecordLines> records = recordsOf(lines);
  if (index < 0 || index >= static_cast<int>(records.size())) return false;
  const RecordLines& r = records[static_cast<size_t>(index)];
  const size_t end = r.end < lines.size() ? r.end + 1 : r.end;  // with its empty line
  lines.erase(lines.begin() + static_cast<long>(r.name), lines.begin() + static_cast<long>(end));
  return platform::replaceFile(path, joinLines(lines, content));
}

int findAddress(const std::vector<AddressEntry>& entries, const std::string& name,
                const std::string& address, bool utf8) {
  const std::string wanted = utf8
                                 ? utf8CutCharacters(name, static_cast<int>(AddressEntry::kNameMax))
                                 : name.substr(0, AddressEntry::kNameMax);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& have = entries[i].name;
    bool same = have.size() == wanted.size();
    for (size_t k = 0; same && k < have.size(); ++k)
      same = std::tolower(static_cast<unsigned char>(have[k])) ==
             std::tolower(static_cast<unsigned char>(wanted[k]));
    if (same && addressText(entries[i].address) == address) return static_cast<int>(i);
  }
  return -1;
}

bool appendAddress(const std::string& path, const std::string& name, const std::string& address) {
  std::string content;
  // A book that is there but cannot be read is never replaced.
  if (!readBook(path, &content)) return false;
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

std::string addressbookLine(int width, const AddressEntry* entry, bool utf8) {
  if (!entry) return std::string(width > 0 ? static_cast<size_t>(width) : 0, ' ');
  if (utf8)
    return utf8FitLeft(" " + utf8FitLeft(entry->name, 31) + " " + addressText(entry->address),
                       width);
  return fitLeft(" " + fitLeft(entry->name, 31) + " " + addressText(entry->address), width);
}

}  // namespace orv
