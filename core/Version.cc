// Orvandel - core/Version.cc

#include "core/Version.h"

#include <cstdio>

namespace orv {

// Formats the version text in a fixed buffer; with the system name cut to 20 characters the longer
// form takes at most 34, within kVersionMax.
std::string versionText(bool omitSystem, const std::string& systemName) {
  char buf[kVersionMax + 1];
  if (omitSystem)
    std::snprintf(buf, sizeof buf, "%s %d.%02d", kProductName, kVersionMajor, kVersionMinor);
  else
    std::snprintf(buf, sizeof buf, "%s/%.20s %d.%02d", kProductName, systemName.c_str(),
                  kVersionMajor, kVersionMinor);
  return buf;
}

}  // namespace orv
