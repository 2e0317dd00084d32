// Orvandel - mail/StatsFile.h
// The packet statistics file: for every packet, keyed by the packet file's
// name and modification time, the number of letters and of unread letters.
//
// The file is a sequence of 20-byte records, numbers little-endian 32-bit:
// the time (offset 0), total (4), unread (8), then at offset 12 a 32-bit
// hash of the packet's file name and at 16 the bytes "OVN1" that say the
// record is named. A record whose last eight bytes are zero carries the time
// alone: it belongs to the first packet of that time that has no record of
// its own, and is named after it from then on.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

class MailCore;

class StatsFile {
 public:
  // Loads the file named by the statistics option; no file is an empty list.
  // A file that is no regular file, or is larger than kFileLimit, is
  // neither read nor written (problem says so).
  explicit StatsFile(MailCore& core);
  // Saves (see save).
  ~StatsFile();
  StatsFile(const StatsFile&) = delete;
  StatsFile& operator=(const StatsFile&) = delete;

  // The time part of a packet's key: its modification time, cut to 32 bits.
  static uint32_t keyOf(long long mtime) { return static_cast<uint32_t>(mtime); }
  // The name part: a hash of the file name as it is stored on disk.
  static uint32_t nameHash(const std::string& name);

  // Fills total and unread from the record of the packet name with time key
  // and marks it used; false when there is none.
  bool lookup(const std::string& name, uint32_t key, int& total, int& unread);
  // Sets the record of the packet (or appends one) and marks it used.
  void update(const std::string& name, uint32_t key, int total, int unread);
  // Rewrites the file with the records of packets that still exist: those
  // looked up or updated since loading and those that match a file in the
  // packet directory; the others are dropped. Nothing happens when the list
  // is empty, or while another reader holds the home. The file is replaced
  // only once the new one is complete.
  void save();
  // What the user is told about a file the load left alone, once: the
  // first call gives it, later ones nothing.
  std::string takeProblem() { return std::move(problem_); }

  // The largest file read: 20 bytes a packet.
  static constexpr long long kFileLimit = 16LL << 20;

 private:
  struct Record {
    uint32_t key;
    uint32_t total;
    uint32_t unread;
    bool named;     // the record carries a name hash
    uint32_t hash;  // the name hash when named
    bool touched;
  };
  // The record of the packet: its own, else an unnamed one of its time,
  // which is named after it. nullptr when there is none.
  Record* find(const std::string& name, uint32_t key);

  std::string path_;       // the statistics file
  std::string packetDir_;  // the packet directory
  bool writable_ = true;   // the home is this reader's: save writes the file
  std::vector<Record> records_;
  std::string problem_;  // a file left alone, until taken
};

}  // namespace orv
