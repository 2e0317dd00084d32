// Orvandel - core/StatsFile.h
// The packet statistics file: for every packet, keyed by the packet file's
// modification time, the number of letters and of unread letters.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MailCore;

class StatsFile {
 public:
  // Loads the file named by the statistics option; no file is an empty list.
  explicit StatsFile(MailCore& core);
  // Saves (see save).
  ~StatsFile();
  StatsFile(const StatsFile&) = delete;
  StatsFile& operator=(const StatsFile&) = delete;

  // The key of a packet: its modification time, truncated to 32 bits.
  static uint32_t keyOf(long long mtime) { return static_cast<uint32_t>(mtime); }

  // Fills total and unread from the first record with the key and marks it
  // used; false when there is none.
  bool lookup(uint32_t key, int& total, int& unread);
  // Sets the first record with the key (or appends one) and marks it used.
  void update(uint32_t key, int total, int unread);
  // Rewrites the file with the records of packets that still exist: those
  // looked up or updated since loading and those whose key is the time of a
  // file in the packet directory; the others are dropped. Nothing happens
  // when the list is empty.
  void save();

 private:
  struct Record {
    uint32_t key;
    uint32_t total;
    uint32_t unread;
    bool touched;
  };
  std::string path_;       // the statistics file
  std::string packetDir_;  // the packet directory
  std::vector<Record> records_;
};
