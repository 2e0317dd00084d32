// Orvandel - status/FileStatusStore.cc

#include "status/FileStatusStore.h"

namespace orv {

// Holds one status word per letter in memory, in one row per area, between a single read from the
// driver at construction and the write back in save. The constructor fixes the row sizes, taking a
// negative count as none, before the driver fills them. The four methods that touch a single word
// go through slot, so a position outside the table reads as 0 and unread, and a write to it is
// dropped.
FileStatusStore::FileStatusStore(StatusSource& driver) : driver_(driver) {
  int areas = driver_.areaCount();
  if (areas < 0) areas = 0;
  table_.resize(static_cast<size_t>(areas));
  for (int i = 0; i < areas; ++i) {
    int letters = driver_.letterCount(i);
    table_[static_cast<size_t>(i)].assign(static_cast<size_t>(letters > 0 ? letters : 0), 0);
  }
  mask_ = driver_.readLetterStatus(table_);
}

uint32_t* FileStatusStore::slot(int area, int letter) {
  if (area < 0 || static_cast<size_t>(area) >= table_.size()) return nullptr;
  auto& row = table_[static_cast<size_t>(area)];
  if (letter < 0 || static_cast<size_t>(letter) >= row.size()) return nullptr;
  return &row[static_cast<size_t>(letter)];
}

const uint32_t* FileStatusStore::slot(int area, int letter) const {
  return const_cast<FileStatusStore*>(this)->slot(area, letter);
}

void FileStatusStore::setRead(int area, int letter, bool on) {
  if (uint32_t* w = slot(area, letter)) {
    if (on)
      *w |= STATUS_READ;
    else
      *w &= ~static_cast<uint32_t>(STATUS_READ);
  }
}

bool FileStatusStore::isRead(int area, int letter) const {
  const uint32_t* w = slot(area, letter);
  return w && (*w & STATUS_READ) != 0;
}

void FileStatusStore::setStatus(int area, int letter, uint32_t word) {
  if (uint32_t* w = slot(area, letter)) *w = word;
}

uint32_t FileStatusStore::getStatus(int area, int letter) const {
  const uint32_t* w = slot(area, letter);
  if (!w) return 0;
  uint32_t word = *w;
  // One mark bit stands for all four: a stored 0x0101 is returned as 0x0F01, while the table, and
  // so save, keeps 0x0101.
  if (word & STATUS_MARKED) word |= STATUS_MARKED;
  return word;
}

int FileStatusStore::unreadCount(int area) const {
  if (area < 0 || static_cast<size_t>(area) >= table_.size()) return 0;
  int n = 0;
  // Words 0, 1 and 4 count as two unread letters, since only bit 0x0001 matters here.
  for (uint32_t w : table_[static_cast<size_t>(area)])
    if (!(w & STATUS_READ)) ++n;
  return n;
}

int FileStatusStore::personalCount(int area) const {
  if (area < 0 || static_cast<size_t>(area) >= table_.size()) return 0;
  int n = 0;
  for (uint32_t w : table_[static_cast<size_t>(area)])
    if (w & STATUS_PERSONAL) ++n;
  return n;
}

StatusSave FileStatusStore::save() { return driver_.writeLetterStatus(table_); }

}  // namespace orv
