// Orvandel - core/RescueList.h
// The list of replies kept in the rescue folder of the home: replies of a
// session that ended (a hangup, a request to terminate, a fatal error)
// before they could be saved into their reply packet. A text file, one
// record per reply:
//
//   reply MYBBS.rep        the reply packet the reply belongs to (opens it)
//   area 1                 the number text of the area it was written in
//   areaname General       the area's name
//   from ALICE SMITH
//   to JOHN DOE
//   subject Hello there
//   replyto 12             the number of the letter answered, 0 for none
//   attributes 2           the letter's attribute bits
//   address 2:250/1        the netmail address, when it has one
//   coding utf8            the set of the fields and text: cp437, latin1, utf8
//   text R0001.txt         its text, a file of the rescue folder
//   end
//
// Lines beginning with "#" are comments. A value runs to the end of its line.

#pragma once

#include <string>
#include <vector>

#include "core/TextCoding.h"

namespace orv {

struct RescuedReply {
  std::string replyPacket;  // the reply packet's file name
  std::string areaNumber;   // AreaInfo::number of its area
  std::string areaName;     // AreaInfo::name of its area
  std::string from, to, subject;
  int replyTo = 0;
  unsigned attributes = 0;
  std::string address;                    // netmail address text, empty for none
  TextCoding coding = TextCoding::Cp437;  // of the fields and the text
  std::string textFile;                   // a plain file name in the rescue folder
};

// The records of text. A record without a reply packet or a text file, or
// whose text file is no plain name ("R" and digits, then ".txt"), is
// dropped; unknown keys are ignored; numbers that do not read are 0.
std::vector<RescuedReply> parseRescueList(const std::string& text);
// The text of the records, which parseRescueList reads back. Line ends in
// the values become blanks.
std::string formatRescueList(const std::vector<RescuedReply>& replies);
// True for a text file name the list may name.
bool isRescueTextName(const std::string& name);

}  // namespace orv
