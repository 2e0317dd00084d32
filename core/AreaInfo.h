// Orvandel - core/AreaInfo.h
// The record of one message area, made by a driver and owned by the AreaSet.

#pragma once

#include <string>

#include "core/TextCoding.h"

namespace orv {

class AreaInfo {
 public:
  // The area localIndex (counted within its driver) of the driver numbered
  // driver (as the DriverSet numbers them). The texts are copied; nullptr
  // gives an empty text.
  AreaInfo(int driver, int localIndex, const char* number, const char* name, const char* title,
           const char* kindName, unsigned flags, int letterCount, int personalCount,
           int maxNameLength, int maxSubjectLength);

  int localIndex() const { return localIndex_; }
  unsigned flags() const { return flags_; }
  int letterCount() const { return letterCount_; }
  int personalCount() const { return personalCount_; }
  int maxNameLength() const { return maxNameLength_; }
  int maxSubjectLength() const { return maxSubjectLength_; }
  const std::string& number() const { return number_; }
  const std::string& name() const { return name_; }
  const std::string& title() const { return title_; }
  const std::string& kindName() const { return kindName_; }
  // The driver that supplies the area (see the constructor).
  int driver() const { return driver_; }
  // The set the name and the title are held in: code page 437, or UTF-8
  // where the driver read them so.
  TextCoding coding() const { return coding_; }
  void setCoding(TextCoding coding) { coding_ = coding; }
  // Letters written here reach users of other systems by a To field of
  // Name@address (the e-mail conference of a QWK packet): netmail goes here
  // when no area is a netmail area.
  bool addressInTo() const { return addressInTo_; }
  void setAddressInTo(bool on) { addressInTo_ = on; }

 private:
  int localIndex_;                         // area number within its driver
  unsigned flags_;                         // AREA_... bits
  int letterCount_;                        // letters in the area
  int personalCount_;                      // letters addressed to the user
  int maxNameLength_;                      // longest From/To of a letter written here; 0 = no limit
  int maxSubjectLength_;                   // longest subject of a letter written here; 0 = no limit
  std::string number_;                     // short identifier ("PERS", "REPLY", "12")
  std::string name_;                       // area name or echo tag
  std::string title_;                      // long description
  std::string kindName_;                   // service kind label ("QWK", "Demo Personal")
  int driver_;                             // the driver that supplies the area
  TextCoding coding_ = TextCoding::Cp437;  // the set of the name and the title
  bool addressInTo_ = false;               // netmail as Name@address in the To field
};

}  // namespace orv
