// Orvandel - core/LetterInfo.h
// The header of one letter, made by a driver and owned by the LetterSet.

#pragma once

#include <cstdint>
#include <string>

#include "core/MailFlags.h"
#include "core/NetAddress.h"
#include "core/TextCoding.h"

namespace orv {

class MailDriver;

class LetterInfo {
 public:
  // index: position within its area in driver order (from 1 for replies);
  // area: driver-relative area for reading drivers, the global area a reply
  // is meant for for reply drivers (0 = none); firstArea: the global number
  // of the driver's area 0. The texts and the address are copied (nullptr:
  // empty). "driver" must outlive the record.
  LetterInfo(int firstArea, int index, const char* from, const char* to,
             const char* subject, const char* date, int number, int replyTo, int area,
             unsigned attributes, bool latin1, const NetAddress* netAddress,
             MailDriver* driver);

  MailDriver* driver() const { return driver_; }
  const std::string& from() const { return from_; }
  const std::string& to() const { return to_; }
  const std::string& subject() const { return subject_; }
  const std::string& date() const { return date_; }
  int index() const { return index_; }
  int number() const { return number_; }
  int replyTo() const { return replyTo_; }
  int area() const { return area_; }
  unsigned attributes() const { return attributes_; }
  bool latin1() const { return coding_ == TextCoding::Latin1; }
  bool utf8() const { return coding_ == TextCoding::Utf8; }
  // The set the fields and the text are held in.
  TextCoding coding() const { return coding_; }
  void setCoding(TextCoding coding) { coding_ = coding; }
  const NetAddress& netAddress() const { return netAddress_; }
  NetAddress& netAddress() { return netAddress_; }

  // The letter's global area: the driver's first area plus area().
  int globalArea() const { return firstArea_ + area_; }
  // Set by a reading driver's getLetterBody when the text names Latin-1;
  // false takes a Latin-1 letter back to code page 437 and leaves UTF-8.
  void setLatin1(bool b) {
    if (b) coding_ = TextCoding::Latin1;
    else if (coding_ == TextCoding::Latin1) coding_ = TextCoding::Cp437;
  }
  // ATTR_PRIVATE is set.
  bool isPrivate() const { return (attributes_ & ATTR_PRIVATE) != 0; }
  // The display text of the netmail attributes.
  std::string attributeText() const;

 private:
  int firstArea_;           // global number of the driver's area 0
  MailDriver* driver_;     // the driver that made the letter
  std::string from_;       // sender
  std::string to_;         // recipient
  std::string subject_;    // subject, one leading "RE: " removed by the driver
  std::string date_;       // as the driver formats it
  int index_;              // position in its area, driver order
  int number_;             // letter number shown to the user
  int replyTo_;            // number of the letter answered, 0 = none
  int area_;               // see the constructor
  unsigned attributes_;    // netmail attribute bits
  TextCoding coding_;      // the set of the fields and the text
  NetAddress netAddress_;  // origin (read netmail) or destination (reply)
};

}  // namespace orv
