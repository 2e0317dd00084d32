// Orvandel - net/FetchHistory.cc

#include "net/FetchHistory.h"

#include <cstdlib>
#include <sstream>

#include "net/FetchJob.h"
#include "net/OwnFile.h"
#include "platform/Files.h"

namespace orv {

// Loads the tab-separated records into a map at construction and writes the whole map back after
// each outcome.
FetchHistory::FetchHistory(std::string path) : path_(std::move(path)) {
  std::string text;
  if (!readOwnFile(path_, &text)) return;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t a = line.find('\t');
    const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    // A line with fewer than two tabs is skipped, and so is gone from the file after the next
    // write.
    if (b == std::string::npos) continue;
    Record r;
    r.lastPacket = static_cast<std::time_t>(std::atoll(line.substr(a + 1, b - a - 1).c_str()));
    r.lastResult = line.substr(b + 1);
    records_[line.substr(0, a)] = r;
  }
}

const FetchHistory::Record* FetchHistory::find(const std::string& name) const {
  auto it = records_.find(name);
  return it == records_.end() ? nullptr : &it->second;
}

void FetchHistory::record(const FetchOutcome& outcome) {
  Record& r = records_[outcome.bbs];
  // A round without a packet leaves the earlier time alone; for a new record that is 0.
  if (!outcome.packet.empty()) r.lastPacket = std::time(nullptr);
  std::string result = outcome.shortResult();
  // A tab or line break inside the result would break the record apart when it is read back.
  for (char& c : result)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  r.lastResult = result;
  std::string text;
  for (const auto& [name, rec] : records_)
    text += name + "\t" + std::to_string(static_cast<long long>(rec.lastPacket)) + "\t" +
            rec.lastResult + "\n";
  platform::writeFile(path_, text);
}

}  // namespace orv
