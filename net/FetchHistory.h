// Orvandel - net/FetchHistory.h
// What the BBS list remembers of each BBS between runs: when it last
// brought a packet and how its last round trip ended. Kept in bbs.sta in
// the mail directory, a line a BBS: NAME, the time, the result, by tabs.

#pragma once

#include <ctime>
#include <map>
#include <string>

namespace orv {

struct FetchOutcome;

class FetchHistory {
 public:
  struct Record {
    std::time_t lastPacket = 0;  // 0: never
    std::string lastResult;      // "received MYBBS.QWK", "no new mail", the error
  };

  // The history kept at path (nothing yet when it cannot be read).
  explicit FetchHistory(std::string path);

  const Record* find(const std::string& name) const;
  // Notes how a round trip ended, and writes the file again.
  void record(const FetchOutcome& outcome);

 private:
  std::string path_;
  std::map<std::string, Record> records_;
};

}  // namespace orv
