// Orvandel - config/WorkDirectory.cc

#include "config/WorkDirectory.h"

#include <optional>
#include <vector>

#include "core/FileUtil.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "platform/OwnFile.h"
#include "platform/Process.h"

namespace orv {

namespace {

// The largest record file read: a line a reader running at once.
constexpr long long kRecordLimit = 1 << 20;

struct Record {
  long pid;
  std::string path;
};

// The records of text: lines of a process id, a blank and a path.
std::vector<Record> parseRecords(const std::string& text) {
  std::vector<Record> records;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    const std::string line = text.substr(at, nl - at);
    at = nl + 1;
    const size_t blank = line.find(' ');
    if (blank == 0 || blank == std::string::npos || blank + 1 >= line.size()) continue;
    long pid = 0;
    bool digits = blank < 12;
    for (size_t i = 0; i < blank && digits; ++i) {
      digits = line[i] >= '0' && line[i] <= '9';
      pid = pid * 10 + (line[i] - '0');
    }
    if (digits && pid > 0) records.push_back({pid, line.substr(blank + 1)});
  }
  return records;
}

std::string formatRecords(const std::vector<Record>& records) {
  std::string text;
  for (const Record& r : records) text += std::to_string(r.pid) + " " + r.path + "\n";
  return text;
}

// Writes the records (none removes the file) under a name of this process,
// renamed over the file: a reader never finds it half written. Not flushed
// to the disk (every start and end writes it): a record lost with the power
// only leaves a directory to the temporary directory's cleaning, and so do
// errors, which are left.
void storeRecords(const std::string& file, const std::vector<Record>& records) {
  if (records.empty()) {
    platform::removeFile(file);
    return;
  }
  const std::string temp = file + "." + std::to_string(platform::currentProcessId());
  if (!platform::writeFile(temp, formatRecords(records)) || !platform::renameFile(temp, file))
    platform::removeFile(temp);
}

// True for a directory the reader made: "ov" and six characters, a
// directory of the user's own and no link.
bool madeByTheReader(const std::string& path) {
  const std::string name = splitPath(path, true);
  return path.size() > 1 && path[0] == '/' && name.size() == 8 && name.compare(0, 2, "ov") == 0 &&
         platform::isOwnDirectory(path);
}

}  // namespace

WorkDirectory::WorkDirectory(const std::string& parent, const std::string& recordFile) {
  std::optional<std::string> made = platform::makeTempDirectory(parent);
  if (!made) return;
  path_ = *made;
  cleanup_.arm([this] { remove(); });
  if (!recordFile.empty()) recordIn(recordFile);
  for (auto [slot, name] : {std::pair<std::string*, const char*>{&downwork_, "downwork"},
                            {&upwork_, "upwork"},
                            {&infwork_, "infwork"}}) {
    std::string sub = joinPath(path_, name);
    if (!platform::makePrivateDirectory(sub)) {
      cleanup_.run();
      return;
    }
    *slot = sub;
  }
  ok_ = true;
}

void WorkDirectory::remove() {
  for (const std::string* sub : {&downwork_, &upwork_, &infwork_})
    if (!sub->empty()) clearDirectory(*sub);
  // Letter files live in the work directory itself (their drivers own them
  // until the run ends), so its own files go as well.
  if (!path_.empty()) clearDirectory(path_);
  for (const std::string* sub : {&downwork_, &upwork_, &infwork_})
    if (!sub->empty()) platform::removeDirectory(*sub);
  platform::removeDirectory(path_);
  record(false);
}

void WorkDirectory::recordIn(const std::string& recordFile) {
  if (!recordFile_.empty() || path_.empty() || recordFile.empty()) return;
  recordFile_ = recordFile;
  sweep();
  record(true);
}

void WorkDirectory::sweep() {
  if (recordFile_.empty()) return;
  std::string text;
  if (!platform::readOwnFile(recordFile_, kRecordLimit, &text).ready()) return;
  std::vector<Record> living;
  bool removed = false;
  for (const Record& r : parseRecords(text)) {
    if (platform::processExists(r.pid)) {
      living.push_back(r);
    } else {
      // Left by a reader that was killed: only a directory it made goes.
      if (madeByTheReader(r.path)) platform::removeTree(r.path);
      removed = true;
    }
  }
  if (removed) storeRecords(recordFile_, living);
}

void WorkDirectory::record(bool add) {
  if (recordFile_.empty() || path_.empty()) return;
  std::string text;
  // A record file that is no file of the reader's own is left alone.
  if (platform::readOwnFile(recordFile_, kRecordLimit, &text).refused()) return;
  std::vector<Record> records = parseRecords(text);
  const long pid = platform::currentProcessId();
  std::vector<Record> kept;
  for (const Record& r : records)
    if (r.path != path_) kept.push_back(r);
  if (add) kept.push_back({pid, path_});
  if (add || kept.size() != records.size()) storeRecords(recordFile_, kept);
}

}  // namespace orv
