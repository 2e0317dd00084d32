// Orvandel - status/FileStatusStore.h
// The status store of a reading driver: a table filled from the driver when
// the service opens and written back through it on save.

#pragma once

#include "status/StatusStore.h"

namespace orv {

class FileStatusStore : public StatusStore {
 public:
  // Sizes the table from the driver (areaCount, then letterCount of every
  // area), all words 0, then lets the driver fill it
  // with readLetterStatus, whose answer becomes the mask.
  // "driver" must outlive the store.
  explicit FileStatusStore(StatusSource& driver);

  uint32_t statusMask() const override { return mask_; }
  void setRead(int area, int letter, bool on) override;
  bool isRead(int area, int letter) const override;
  void setStatus(int area, int letter, uint32_t word) override;
  uint32_t getStatus(int area, int letter) const override;
  int unreadCount(int area) const override;
  int personalCount(int area) const override;
  // The driver's writeLetterStatus answer.
  StatusSave save() override;

  // The table itself (tests and the status-file code read it).
  const StatusTable& table() const { return table_; }

 private:
  // The word slot of (area, letter), nullptr when outside the table.
  uint32_t* slot(int area, int letter);
  const uint32_t* slot(int area, int letter) const;

  StatusSource& driver_;
  StatusTable table_;  // one row per area, sized from the driver
  uint32_t mask_ = 0;  // bits kept, from readLetterStatus
};

}  // namespace orv
