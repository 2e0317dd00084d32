// Orvandel - core/AreaInfo.cc

#include "core/AreaInfo.h"

namespace orv {

// Copies a driver's area data into the record. Null texts are replaced first, as a std::string
// must not be built from a null pointer; coding_ and addressInTo_ keep their defaults until their
// setters are called.
AreaInfo::AreaInfo(int driver, int localIndex, const char* number, const char* name,
                   const char* title, const char* kindName, unsigned flags, int letterCount,
                   int personalCount, int maxNameLength, int maxSubjectLength)
    : localIndex_(localIndex),
      flags_(flags),
      letterCount_(letterCount),
      personalCount_(personalCount),
      maxNameLength_(maxNameLength),
      maxSubjectLength_(maxSubjectLength),
      number_(number ? number : ""),
      name_(name ? name : ""),
      title_(title ? title : ""),
      kindName_(kindName ? kindName : ""),
      driver_(driver) {}

}  // namespace orv
