// Orvandel - drivers/DriverSet.cc

#include "drivers/DriverSet.h"

#include "drivers/DirListing.h"
#include "drivers/DriverContext.h"
#include "drivers/DriverFormats.h"
#include "drivers/MailDriver.h"
#include "drivers/ReplyDriver.h"
#include "platform/Environment.h"
#include "status/FileStatusStore.h"
#include "status/NullStatusStore.h"

namespace orv {

namespace {
// Opens a service by building the drivers of the first format that detects it, and then answers
// which driver, status store or first area belongs to a number. The reading driver comes first,
// because the reply driver and the reading store are both constructed from it. A driver count
// above 0 marks a service that opened; a failure leaves it 0 and puts the reason in the status.
const char kEnvironmentName[] = "OVDRIVER";
}

// The first format detected ends the search, even when its drivers fail; no later format is tried
// then.
DriverSet::DriverSet(const DriverContext& context) {
  if (!context.listing) return;
  for (const DriverFormat& format : driverFormats()) {
    if (!format.detect(context)) continue;
    // With a reply driver, the reply area is global area 0 and the packet's
    // own areas follow.
    DriverContext reading = context;
    // Decided from the table row, since the reading driver needs its number before the reply
    // driver exists.
    reading.firstArea = format.makeReply ? 1 : 0;
    reading.driver = READING_DRIVER;
    DriverContext reply = context;
    reply.firstArea = 0;
    reply.driver = REPLY_DRIVER;
    readingDriver_ = format.makeReader(reading);
    // Damaged files of the format: said, and nothing is opened.
    if (!readingDriver_->status().ok()) {
      status_ = readingDriver_->status();
      break;
    }
    if (format.makeReply) replyDriver_ = format.makeReply(reply, *readingDriver_);
    if (replyDriver_ && !replyDriver_->status().ok()) {
      status_ = replyDriver_->status();
      break;
    }
    driverCount_ = replyDriver_ ? 2 : 1;
    readingFirst_ = replyDriver_ ? 1 : 0;
    replyFirst_ = replyDriver_ ? 0 : -1;
    formatFlags_ = format.formatFlags;
    formatName_ = format.name;
    break;
  }
  if (driverCount_ > 0) readingStore_ = std::make_unique<FileStatusStore>(*readingDriver_);
  // Reading the status may meet damage the opening did not (the Hudson
  // index): then the service does not open either.
  if (driverCount_ > 0 && !readingDriver_->status().ok()) {
    status_ = readingDriver_->status();
    driverCount_ = 0;
    // With the name cleared, OVDRIVER is neither set below nor removed by the destructor.
    formatName_ = nullptr;
  }
  if (driverCount_ == 2) replyStore_ = std::make_unique<NullStatusStore>();
  if (formatName_)
    platform::setEnvironmentValue(kEnvironmentName, std::string(formatName_).substr(0, 11));
}

DriverSet::~DriverSet() {
  if (formatName_) platform::removeEnvironmentValue(kEnvironmentName);
  // Stores and drivers go before what they were built from, so the reading driver is last.
  replyStore_.reset();
  replyDriver_.reset();
  readingStore_.reset();
  readingDriver_.reset();
}

Status DriverSet::takeFailure() {
  // Both drivers are asked, so both are cleared; when both failed, the reading driver's failure is
  // returned and the other is dropped.
  Status failure = readingDriver_ ? readingDriver_->takeFailure() : Status::OK();
  Status reply = replyDriver_ ? replyDriver_->takeFailure() : Status::OK();
  return failure.ok() ? reply : failure;
}

MailDriver* DriverSet::driverForArea(int area) const { return driver(driverNumberForArea(area)); }

int DriverSet::driverNumberForArea(int area) const {
  // In an open service with a reply driver, area 0 gives REPLY_DRIVER and area 3 gives
  // READING_DRIVER; without one, every area belongs to the reading driver.
  return replyDriver_ && area <= replyFirst_ ? REPLY_DRIVER : READING_DRIVER;
}

MailDriver* DriverSet::driver(int number) const {
  if (number == REPLY_DRIVER) return replyDriver_.get();
  return number == READING_DRIVER ? readingDriver_.get() : nullptr;
}

StatusStore* DriverSet::statusStore(int number) const {
  if (number == REPLY_DRIVER) return replyStore_.get();
  return number == READING_DRIVER ? readingStore_.get() : nullptr;
}

int DriverSet::firstArea(int number) const {
  // Unlike driver(), an unknown number is not refused but gets the reading driver's first area.
  return number == REPLY_DRIVER ? replyFirst_ : readingFirst_;
}

StatusStore* DriverSet::statusStoreOf(const MailDriver* driver) const {
  if (replyDriver_ && driver == replyDriver_.get()) return replyStore_.get();
  // Any other pointer, null included, gets the reading store.
  return readingStore_.get();
}

}  // namespace orv
