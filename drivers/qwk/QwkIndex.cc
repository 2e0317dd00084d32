// Orvandel - drivers/qwk/QwkIndex.cc

#include "drivers/qwk/QwkIndex.h"

#include <strings.h>

#include <cstdlib>

#include "core/FileUtil.h"
#include "drivers/qwk/QwkHeader.h"

namespace orv {

namespace QwkIndex {

Kind classify(const std::string& fileName, int* conference) {
  constexpr size_t EXT = 4;  // ".ndx"
  size_t n = fileName.size();
  // A bare ".ndx" is refused too, as it leaves no stem.
  if (n <= EXT || strcasecmp(fileName.c_str() + n - EXT, ".ndx") != 0) return INDEX_NONE;
  std::string stem = fileName.substr(0, n - EXT);
  if (strcasecmp(stem.c_str(), "personal") == 0) return INDEX_PERSONAL;
  // Nine digits at most keep the value within an int.
  if (stem.size() > 9 || stem.find_first_not_of("0123456789") != std::string::npos)
    return INDEX_NONE;
  long value = std::strtol(stem.c_str(), nullptr, 10);
  // "007" is conference 7, while "0" and "00" are refused.
  if (value == 0 && stem != "000") return INDEX_NONE;
  if (conference != nullptr) *conference = static_cast<int>(value);
  return INDEX_CONFERENCE;
}

std::vector<long> positions(const std::string& data, long messagesSize, bool* outside) {
  std::vector<long> out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data());
  for (size_t at = 0; at + 5 <= data.size(); at += 5) {
    // A record number beyond messages.dat (up to the largest a single can
    // hold) names no letter.
    long record = mbfToLong(p + at);
    // Record 1 is the packet header. Dividing the size, rather than multiplying the record, keeps
    // a huge number from overflowing. With 1280 bytes the last record accepted is 10: its header
    // block starts at 1152, and the position returned, 1280, is the end of the file.
    if (record < 2 || record > messagesSize / QWK_BLOCK) {
      if (outside != nullptr) *outside = true;
      continue;
    }
    out.push_back(record * QWK_BLOCK);
  }
  return out;
}

}  // namespace QwkIndex

}  // namespace orv
