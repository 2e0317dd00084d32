// Orvandel - core/LetterInfo.cc

#include "core/LetterInfo.h"

#include "core/MailFlags.h"

namespace orv {

LetterInfo::LetterInfo(int firstArea, int index, const char* from, const char* to,
                       const char* subject, const char* date, int number, int replyTo, int area,
                       unsigned attributes, bool latin1, const NetAddress* netAddress,
                       MailDriver* driver)
    : firstArea_(firstArea),
      driver_(driver),
      from_(from ? from : ""),
      to_(to ? to : ""),
      subject_(subject ? subject : ""),
      date_(date ? date : ""),
      index_(index),
      number_(number),
      replyTo_(replyTo),
      area_(area),
      attributes_(attributes),
      coding_(latin1 ? TextCoding::Latin1 : TextCoding::Cp437) {
  if (netAddress) netAddress_ = *netAddress;
}

std::string LetterInfo::attributeText() const { return orv::attributeText(attributes_); }

}  // namespace orv
