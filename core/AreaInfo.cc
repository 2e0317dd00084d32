// Orvandel - core/AreaInfo.cc

#include "core/AreaInfo.h"

#include "core/MailCore.h"
#include "drivers/DriverSet.h"

AreaInfo::AreaInfo(MailCore& core, int globalArea, const char* number, const char* name,
                   const char* title, const char* kindName, unsigned flags, int letterCount,
                   int personalCount, int maxNameLength, int maxSubjectLength)
    : core_(&core),
      localIndex_(globalArea),
      flags_(flags),
      letterCount_(letterCount),
      personalCount_(personalCount),
      maxNameLength_(maxNameLength),
      maxSubjectLength_(maxSubjectLength),
      number_(number ? number : ""),
      name_(name ? name : ""),
      title_(title ? title : ""),
      kindName_(kindName ? kindName : ""),
      driver_(nullptr) {
  if (DriverSet* drivers = core.drivers()) {
    driver_ = drivers->driverForArea(globalArea);
    localIndex_ = globalArea - drivers->firstAreaOf(driver_);
  }
}
