// Orvandel - core/StatsFile.cc

#include "core/StatsFile.h"

#include <cstdio>
#include <set>

#include "config/Config.h"
#include "core/FileUtil.h"
#include "core/MailCore.h"
#include "platform/Entries.h"
#include "platform/Files.h"

namespace {
// Keeps letter counts per packet from one run to the next. The constructor reads the file into
// records_, lookup and update work on that list and mark what they use, and save, which the
// destructor also calls, writes it back. The marks help decide which records survive, so save
// belongs after the run's lookups and updates.
const size_t kRecordSize = 20;
}

StatsFile::StatsFile(MailCore& core) {
  const Config& config = core.config();
  if (const char* p = config.get(SLOT_STATISTICS)) path_ = p;
  if (const char* p = config.get(SLOT_PACKET)) packetDir_ = p;
  if (path_.empty()) return;
  auto in = platform::openFile(path_, "rb");
  if (!in) return;
  unsigned char b[kRecordSize];
  // A cut record at the end of the file fails the size test and ends the loading; the whole
  // records before it are kept.
  while (std::fread(b, 1, kRecordSize, in.get()) == kRecordSize)
    records_.push_back({readLE32(b), readLE32(b + 4), readLE32(b + 8), false});
}

StatsFile::~StatsFile() { save(); }

bool StatsFile::lookup(uint32_t key, int& total, int& unread) {
  for (Record& r : records_) {
    if (r.key == key) {
      total = static_cast<int>(r.total);
      unread = static_cast<int>(r.unread);
      // The mark carries the record through save even when its packet is no longer in the
      // directory.
      r.touched = true;
      return true;
    }
  }
  return false;
}

void StatsFile::update(uint32_t key, int total, int unread) {
  for (Record& r : records_) {
    if (r.key == key) {
      r.total = static_cast<uint32_t>(total);
      r.unread = static_cast<uint32_t>(unread);
      r.touched = true;
      return;
    }
  }
  records_.push_back({key, static_cast<uint32_t>(total), static_cast<uint32_t>(unread), true});
}

void StatsFile::save() {
  if (records_.empty() || path_.empty()) return;
  // A record stays when its packet was shown or updated in this run, or when
  // a packet with its key is still in the packet directory.
  std::set<uint32_t> present;
  std::vector<std::string> names;
  if (!packetDir_.empty() && platform::listDirectory(packetDir_, &names)) {
    for (const std::string& n : names) {
      std::string p = joinPath(packetDir_, n);
      if (n[0] != '.' && platform::isRegularEntry(p)) present.insert(keyOf(fileTime(p)));
    }
  }
  auto out = platform::openFile(path_, "wb");
  if (!out) return;
  for (const Record& r : records_) {
    if (!r.touched && !present.count(r.key)) continue;
    // Zeroed first, as the three numbers fill only bytes 0 to 11 of the 20.
    unsigned char b[kRecordSize] = {};
    writeLE32(b, r.key);
    writeLE32(b + 4, r.total);
    writeLE32(b + 8, r.unread);
    if (std::fwrite(b, 1, kRecordSize, out.get()) != kRecordSize) return;
  }
}
