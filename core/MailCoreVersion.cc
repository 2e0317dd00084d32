// Orvandel - core/MailCoreVersion.cc
// The version text of the application object.

#include <cstdio>

#include "core/MailCore.h"

std::string MailCore::versionText(bool omitSystem, const std::string& systemName) {
  char buf[kVersionMax + 1];
  if (omitSystem)
    std::snprintf(buf, sizeof buf, "%s %d.%02d", kProduct, kMajor, kMinor);
  else
    std::snprintf(buf, sizeof buf, "%s/%.20s %d.%02d", kProduct, systemName.c_str(), kMajor,
                  kMinor);
  return buf;
}
