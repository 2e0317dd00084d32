// Orvandel - mail/StatsFile.cc

#include "mail/StatsFile.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "mail/MailCore.h"
#include "platform/AtomicFile.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "platform/OwnFile.h"

namespace orv {

namespace {
// Holds the letter counts of packets in memory between loading the statistics file and rewriting
// it. Lookups and updates both reach their record through find, and the touched mark they set is
// one of the things that lets save keep a record. The destructor calls save, so counts changed
// during a run are written when the object goes, unless loading ruled writing out.
const size_t kRecordSize = 20;
const char kNamedMark[4] = {'O', 'V', 'N', '1'};
}  // namespace

uint32_t StatsFile::nameHash(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

StatsFile::StatsFile(MailCore& core) {
  const Options& options = core.options();
  path_ = options.statistics;
  packetDir_ = options.packet;
  writable_ = core.homeWritable();
  if (path_.empty()) return;
  platform::OwnFileCheck check;
  auto in = platform::openOwnFile(path_, kFileLimit, &check);
  // Clearing writable_ here is what makes save skip a refused file; a path that gives no file
  // without being refused just starts an empty list.
  if (check.refused()) {
    // Left alone: never written over.
    problem_ = platform::ownFileMessage(path_, check);
    writable_ = false;
  }
  if (!in) return;
  unsigned char b[kRecordSize];
  // A tail shorter than a record ends the loop: 50 bytes give two records and the last 10 are
  // ignored.
  while (std::fread(b, 1, kRecordSize, in.get()) == kRecordSize) {
    bool named = std::memcmp(b + 16, kNamedMark, 4) == 0;
    records_.push_back({readLE32(b), readLE32(b + 4), readLE32(b + 8), named,
                        named ? readLE32(b + 12) : 0, false});
  }
}

StatsFile::~StatsFile() { save(); }

// The pointer reaches into records_, so it holds only until update appends. Even a lookup may name
// a record here.
StatsFile::Record* StatsFile::find(const std::string& name, uint32_t key) {
  const uint32_t hash = nameHash(name);
  Record* unnamed = nullptr;
  for (Record& r : records_) {
    if (r.key != key) continue;
    if (r.named && r.hash == hash) return &r;
    // Only remembered, since a record with the packet's own hash may still follow and goes first.
    if (!r.named && !unnamed) unnamed = &r;
  }
  if (unnamed) {
    unnamed->named = true;
    unnamed->hash = hash;
  }
  return unnamed;
}

bool StatsFile::lookup(const std::string& name, uint32_t key, int& total, int& unread) {
  Record* r = find(name, key);
  if (!r) return false;
  total = static_cast<int>(r->total);
  unread = static_cast<int>(r->unread);
  r->touched = true;
  return true;
}

void StatsFile::update(const std::string& name, uint32_t key, int total, int unread) {
  if (Record* r = find(name, key)) {
    r->total = static_cast<uint32_t>(total);
    r->unread = static_cast<uint32_t>(unread);
    r->touched = true;
    return;
  }
  records_.push_back({key, static_cast<uint32_t>(total), static_cast<uint32_t>(unread), true,
                      nameHash(name), true});
}

void StatsFile::save() {
  if (records_.empty() || path_.empty() || !writable_) return;
  // A record stays when its packet was shown or updated in this run, or when
  // a packet it fits is still in the packet directory.
  std::set<std::pair<uint32_t, uint32_t>> present;  // (time, name hash)
  std::set<uint32_t> presentTimes;
  std::vector<std::string> names;
  if (!packetDir_.empty() && platform::listDirectory(packetDir_, &names)) {
    for (const std::string& n : names) {
      std::string p = joinPath(packetDir_, n);
      if (n[0] == '.' || !platform::isRegularEntry(p)) continue;
      uint32_t key = keyOf(fileTime(p));
      present.insert({key, nameHash(n)});
      presentTimes.insert(key);
    }
  }
  std::string content;
  for (const Record& r : records_) {
    // An untouched named record of time 1000 needs a file with that time and name hash, so
    // renaming the packet drops it; an unnamed one stays for whichever file has time 1000.
    bool stays =
        r.touched || (r.named ? present.count({r.key, r.hash}) > 0 : presentTimes.count(r.key) > 0);
    if (!stays) continue;
    // The zeros keep an unnamed record free of the mark, so the next load reads it as unnamed
    // again.
    unsigned char b[kRecordSize] = {};
    writeLE32(b, r.key);
    writeLE32(b + 4, r.total);
    writeLE32(b + 8, r.unread);
    if (r.named) {
      writeLE32(b + 12, r.hash);
      std::memcpy(b + 16, kNamedMark, 4);
    }
    content.append(reinterpret_cast<const char*>(b), kRecordSize);
  }
  platform::replaceFile(path_, content);
}

}  // namespace orv
