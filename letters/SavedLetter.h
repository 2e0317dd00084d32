// Orvandel - letters/SavedLetter.h
// The text forms in which letters are copied out: a letter appended to a
// save file, and the block a forwarded letter starts with.

#pragma once

#include <string>

namespace orv {

class NetAddress;

// The header of a saved letter; every text already in its final form.
struct SavedLetterHeader {
  std::string bbs;   // the system name
  std::string area;  // the title of the letter's own area, " (Reply)" appended in the reply area
  std::string date;
  std::string from;  // with its address suffix where one belongs
  std::string to;    // with its address suffix where one belongs
  std::string subject;
  std::string stat;  // empty: no Stat line
};

// What follows a name when an address belongs to it: " <address>" for an
// Internet address, ", zone:net/node[.point]" for an FTN address, nothing
// when the address gives no text.
std::string addressSuffix(const NetAddress& address, bool internet);

// The Stat line text of a letter with these attributes: "Pvt " and the
// attribute names for a private letter, else the names alone (empty when
// nothing is set).
std::string savedLetterStat(unsigned attributes);

// One saved letter: an empty line, 75 '=', the header lines "%5s: %s", 75
// '-', then bodyLines (the letter's lines, one line feed after each).
std::string savedLetterText(const SavedLetterHeader& header, const std::string& bodyLines);

// The fields a forward names; every text already in its final form.
struct ForwardHeader {
  std::string area;  // title of the letter's own area
  std::string date;
  std::string from;  // with the address suffix in netmail areas
  std::string to;
  std::string subject;
};

// The text a forward's letter file starts with: " * Forward from area",
// the four " * Original..." lines, an empty line, bodyLines, then
// " * End of Forward".
std::string forwardText(const ForwardHeader& header, const std::string& bodyLines);

// The file a letter is saved to: name as typed when it is absolute
// ("/...", or "~/..." in the home directory), else name in saveDirectory.
std::string saveFilePath(const std::string& name, const std::string& saveDirectory);

}  // namespace orv
