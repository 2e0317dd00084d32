// Orvandel - drivers/qwk/QwkToReader.cc

#include "drivers/qwk/QwkToReader.h"

#include <cstdlib>
#include <sstream>

#include "core/FileUtil.h"
#include "core/MailFlags.h"

namespace orv {

// Turns the AREA lines into a map from conference number to AREA_ bits, which areaFlags looks up.
// Each call starts from an empty map, and a malformed line is skipped without ending the read.
void QwkToReader::parse(const std::string& data) {
  flags_.clear();
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    size_t end = nl == std::string::npos ? data.size() : nl;
    std::istringstream line(data.substr(pos, end - pos));
    pos = end + 1;
    std::string keyword, number, letters;
    if (!(line >> keyword >> number >> letters) || !sameNoCase(keyword, "AREA")) continue;
    char* stop = nullptr;
    long conference = std::strtol(number.c_str(), &stop, 10);
    // A number with trailing characters, such as "12x", stops strtol early and drops the line.
    if (*stop != '\0' || conference < 0 || conference > 65535) continue;
    unsigned bits = 0;
    bool write = false, readOnly = false;
    for (char c : letters) {
      if (c == 'P') bits |= AREA_NO_PUBLIC;
      if (c == 'O') bits |= AREA_NO_PRIVATE;
      if (c == 'w') write = true;
      if (c == 'r') readOnly = true;
    }
    // Both rules at once leave nothing to write: the area takes either.
    if ((bits & AREA_NO_PUBLIC) && (bits & AREA_NO_PRIVATE)) bits = 0;
    // Decided after the whole word is read, so "rw" and "wr" both leave the area writable.
    if (readOnly && !write) bits |= AREA_READONLY;
    // A later line for the same conference replaces the earlier one.
    flags_[static_cast<int>(conference)] = bits;
  }
}

unsigned QwkToReader::areaFlags(int conference) const {
  auto it = flags_.find(conference);
  return it == flags_.end() ? 0u : it->second;
}

}  // namespace orv
