// Orvandel - platform/Privacy.h
// Keeping a password private while the reader holds it: whether a file
// that may hold one can be read by other users, and whether the process
// may leave a core dump (which would hold the memory).

#pragma once

#include <string>

namespace orv {

namespace platform {

// True when users other than the owner may read the file at path (its group
// or others read bit); false when it cannot be examined.
bool othersMayRead(const std::string& path);
// The permission bits of path as "0644"; "" when it cannot be examined.
std::string permissionText(const std::string& path);

// While one lives the process writes no core dump and cannot be traced by
// other processes of the user (PR_SET_DUMPABLE 0); the last one to go puts
// back what there was.
class Undumpable {
 public:
  Undumpable();
  ~Undumpable();
  Undumpable(const Undumpable&) = delete;
  Undumpable& operator=(const Undumpable&) = delete;
};
// True while the process is kept from dumping core.
bool undumpable();

// Overwrites size bytes at data with zeros in a way the compiler keeps.
void wipe(void* data, unsigned long size);
void wipe(std::string& text);

}  // namespace platform

}  // namespace orv
