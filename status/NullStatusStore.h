// Orvandel - status/NullStatusStore.h
// The store of a reply driver: the user's own letters, always read, never
// personal, nothing to keep.

#pragma once

#include "status/StatusStore.h"

namespace orv {

class NullStatusStore : public StatusStore {
 public:
  NullStatusStore() = default;

  uint32_t statusMask() const override { return 0; }
  void setRead(int, int, bool) override {}
  bool isRead(int, int) const override { return true; }
  void setStatus(int, int, uint32_t) override {}
  uint32_t getStatus(int, int) const override { return STATUS_READ; }
  int unreadCount(int) const override { return 0; }
  int personalCount(int) const override { return 0; }
  // There is nothing it could write.
  StatusSave save() override { return {Status::IOError("Replies keep no status"), std::string()}; }
};

}  // namespace orv
