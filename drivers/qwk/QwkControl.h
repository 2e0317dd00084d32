// Orvandel - drivers/qwk/QwkControl.h
// control.dat of a QWK packet: the BBS, the user and the conference list.

#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace orv {

struct QwkConference {
  int number = 0;    // conference number
  std::string name;  // conference name
};

class QwkControl {
 public:
  // Takes the fields from the bytes of a control.dat. Lines end in CR LF or
  // LF; a line is at most 127 characters (the rest of a longer line is
  // dropped). A file that ends early leaves the remaining fields empty and
  // the conference list short. A list of names without number lines (the
  // first number line is no number) numbers the conferences 0, 1, 2...
  void parse(const std::string& data);

  const std::string& bbsName() const { return bbsName_; }      // line 1
  const std::string& sysopName() const { return sysopName_; }  // line 4, ", Sysop" cut
  const std::string& bbsId() const { return bbsId_; }          // line 5 after the comma, <= 8
  const std::string& userName() const { return userName_; }    // line 7
  const std::vector<QwkConference>& conferences() const { return conferences_; }
  // Line 6, the packet's date and time, in local time; unset when the line
  // is not a date.
  const std::optional<std::time_t>& packetTime() const { return packetTime_; }

  // A packet date "MM-DD-YYYY,HH:MM:SS" as writers give it: '-' or '/'
  // between the date's parts, a year of two or four digits, the time (after
  // a comma, seconds optional) may be missing.
  static std::optional<std::time_t> parsePacketDate(const std::string& line);

  // The sysop line without a trailing "Sysop" title: when the line is longer
  // than 6 characters and ends in "Sysop" (any case) preceded by a comma or
  // by a comma and a blank, it is cut at that comma.
  static std::string cutSysopTitle(const std::string& line);

 private:
  std::string bbsName_;
  std::string sysopName_;
  std::string bbsId_;
  std::string userName_;
  std::optional<std::time_t> packetTime_;
  std::vector<QwkConference> conferences_;
};

}  // namespace orv
