// Orvandel - status/StatusStore.h
// The status word of every letter of the open service (read, replied,
// addressed to the user, marked), kept per driver.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Status.h"

namespace orv {

// Bits of the letter status word.
enum : uint32_t {
  STATUS_READ = 0x0001,      // the letter has been read
  STATUS_REPLIED = 0x0002,   // the user has answered it
  STATUS_PERSONAL = 0x0004,  // addressed to the user (formats that mark it)
  STATUS_MARKED = 0x0F00,    // any of these bits: the letter is marked
  // Every bit above: what the status file of a packet keeps.
  STATUS_PACKET_BITS = STATUS_READ | STATUS_REPLIED | STATUS_PERSONAL | STATUS_MARKED,
};

// One row of status words per driver-relative area, indexed by the letter's
// position within the area in driver order. Drivers fill and read it in
// initLetterStatus, readLetterStatus and writeLetterStatus.
using StatusTable = std::vector<std::vector<uint32_t>>;

// What writing the status of a service gave.
struct StatusSave {
  Status status;     // OK, or why the status could not be written
  std::string file;  // the status file written in the service's directory; empty: none was needed
};

// What a status store of a reading driver is filled from and written back
// through: the driver itself (MailDriver is one).
class StatusSource {
 public:
  virtual ~StatusSource() = default;
  // Number of areas, and of letters in area "area" (driver-relative).
  virtual int areaCount() = 0;
  virtual int letterCount(int area) = 0;
  // Fills the table (already sized) from the format's status source;
  // returns the set of status bits that source keeps.
  virtual uint32_t readLetterStatus(StatusTable& table) = 0;
  // Writes the table back: the name of the status file written in the
  // service's directory (empty when nothing is written), or why it could
  // not be written.
  virtual StatusSave writeLetterStatus(const StatusTable& table) = 0;

 protected:
  StatusSource() = default;
  StatusSource(const StatusSource&) = delete;
  StatusSource& operator=(const StatusSource&) = delete;
};

class StatusStore {
 public:
  virtual ~StatusStore() = default;
  StatusStore(const StatusStore&) = delete;
  StatusStore& operator=(const StatusStore&) = delete;

  // The set of status bits this store keeps (STATUS_PACKET_BITS for packets).
  virtual uint32_t statusMask() const = 0;
  // Sets or clears the read bit of (area, letter), both driver-relative.
  virtual void setRead(int area, int letter, bool on) = 0;
  // The read bit of (area, letter).
  virtual bool isRead(int area, int letter) const = 0;
  // Stores the whole word of (area, letter).
  virtual void setStatus(int area, int letter, uint32_t word) = 0;
  // The word of (area, letter); when any mark bit is set, all four are.
  virtual uint32_t getStatus(int area, int letter) const = 0;
  // Letters of the area whose read bit is clear.
  virtual int unreadCount(int area) const = 0;
  // Letters of the area whose personal bit is set.
  virtual int personalCount(int area) const = 0;
  // Writes the status back through the driver.
  virtual StatusSave save() = 0;

 protected:
  StatusStore() = default;
};

}  // namespace orv
