// Orvandel - net/OwnFile.cc

#include "net/OwnFile.h"

#include "platform/OwnFile.h"

namespace orv {

// Maps the outcome of the platform's reader to the optional results. On success, or when the file
// is missing, *reason keeps what it held, so a caller should pass it in empty.
bool readOwnFile(const std::string& path, std::string* out, bool* missing, std::string* reason) {
  const platform::OwnFileCheck check = platform::readOwnFile(path, kOwnFileLimit, out);
  if (missing) *missing = check.kind == platform::OwnFileCheck::Missing;
  if (reason) {
    switch (check.kind) {
      case platform::OwnFileCheck::NotRegular: *reason = "not a regular file"; break;
      case platform::OwnFileCheck::TooLarge: *reason = "it is larger than 1 MiB"; break;
      case platform::OwnFileCheck::Failed: *reason = check.reason; break;
      default: break;
    }
  }
  return check.ready();
}

}  // namespace orv
