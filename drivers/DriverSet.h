// Orvandel - drivers/DriverSet.h
// The drivers of the open service: detects the format from the listing of
// the directory the service was brought into, builds the reading driver, the
// reply driver and their status stores, numbers their areas in one sequence
// and publishes the format name as OVDRIVER while the service is open.

#pragma once

#include <memory>
#include <string>

#include "core/Status.h"

namespace orv {

struct DriverContext;
class MailDriver;
class ReplyDriver;
class StatusStore;

// Bits of DriverSet::formatFlags.
enum : int {
  FORMAT_MARKS_PERSONAL = 0x01,   // the driver marks personal letters (status bit 2)
  FORMAT_PRIVATE_REPLIES = 0x02,  // replies in non-netmail areas may be private
  FORMAT_TEAR_LINE = 0x04,        // replies in ordinary areas end with a tear line
};

class DriverSet {
 public:
  // Detects the format from context.listing (which must exist) in the order
  // of driverFormats() and builds its drivers and stores, each driver given
  // the context with its own first area. driverCount() 0 means nothing
  // usable was found. What context names must outlive the set.
  explicit DriverSet(const DriverContext& context);
  // Removes OVDRIVER, then deletes the reply store, the reply driver, the
  // reading store and the reading driver, in that order.
  ~DriverSet();
  DriverSet(const DriverSet&) = delete;
  DriverSet& operator=(const DriverSet&) = delete;

  int driverCount() const { return driverCount_; }
  // OK, or why the drivers of the detected format could not open the
  // service (driverCount() is 0 then).
  const Status& status() const { return status_; }
  // What the drivers of the open service met since the last call (a letter
  // or text that could not be read), and clears it.
  Status takeFailure();
  bool hasReplyDriver() const { return replyDriver_ != nullptr; }
  MailDriver* readingDriver() const { return readingDriver_.get(); }
  ReplyDriver* replyDriver() const { return replyDriver_.get(); }

  // The reply driver for area <= the reply driver's first area, else the
  // reading driver; and its number.
  MailDriver* driverForArea(int area) const;
  int driverNumberForArea(int area) const;
  // By the number the records name a driver by (READING_DRIVER,
  // REPLY_DRIVER): the driver (nullptr when there is none), its status store
  // and the global number of its area 0 (-1 for a missing reply driver).
  MailDriver* driver(int number) const;
  StatusStore* statusStore(int number) const;
  int firstArea(int number) const;
  // The store of the driver (the reply store for the reply driver).
  StatusStore* statusStoreOf(const MailDriver* driver) const;

  int formatFlags() const { return formatFlags_; }
  bool marksPersonal() const { return (formatFlags_ & FORMAT_MARKS_PERSONAL) != 0; }
  bool privateReplies() const { return (formatFlags_ & FORMAT_PRIVATE_REPLIES) != 0; }
  bool tearLines() const { return (formatFlags_ & FORMAT_TEAR_LINE) != 0; }
  // "JAM", "Demo", "Blue Wave", "QWK", "Hudson", "Unix Mail"; nullptr when none.
  const char* formatName() const { return formatName_; }

 private:
  Status status_;
  std::unique_ptr<MailDriver> readingDriver_;
  std::unique_ptr<ReplyDriver> replyDriver_;
  std::unique_ptr<StatusStore> readingStore_;
  std::unique_ptr<StatusStore> replyStore_;
  int readingFirst_ = 0;  // global number of the reading driver's area 0
  int replyFirst_ = -1;   // the same for the reply driver
  int driverCount_ = 0;   // 0, 1 or 2
  int formatFlags_ = 0;   // FORMAT_... bits
  const char* formatName_ = nullptr;
};

}  // namespace orv
