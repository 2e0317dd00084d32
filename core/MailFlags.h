// Orvandel - core/MailFlags.h
// The bit sets carried by areas and letters: area flags and the netmail
// attribute word, with the text that names a letter's attributes.

#pragma once

#include <string>

namespace orv {

// Area flags (AreaInfo::flags).
enum : unsigned {
  AREA_PERSONAL = 0x01,    // letters addressed to the user, gathered from all areas
  AREA_REPLY = 0x02,       // the letters written by the user
  AREA_ACTIVE = 0x04,      // listed in the short area list
  AREA_ALIAS = 0x08,       // letters written here carry the user's alias
  AREA_NETMAIL = 0x10,     // private, addressed letters with attributes
  AREA_INTERNET = 0x20,    // Internet mail or news: Internet addresses, Latin-1 text
  AREA_READONLY = 0x40,    // no letters may be written here
  AREA_NO_PRIVATE = 0x80,  // letters written here must be public
  AREA_NO_PUBLIC = 0x100,  // letters written here must be private
};

// The private flag of a letter written in an area of these flags: off where
// the area takes no private letters, on where it takes no public ones
// (a BBS drops a letter that breaks the rule, without a word).
inline unsigned attributesForArea(unsigned areaFlags, unsigned attributes) {
  if (areaFlags & AREA_NO_PRIVATE) return attributes & ~0x0001u;
  if (areaFlags & AREA_NO_PUBLIC) return attributes | 0x0001u;
  return attributes;
}

// Netmail attribute bits (LetterInfo::attributes), as in the FidoNet and
// Blue Wave attribute word.
enum : unsigned {
  ATTR_PRIVATE = 0x0001,
  ATTR_CRASH = 0x0002,
  ATTR_RECEIVED = 0x0004,
  ATTR_SENT = 0x0008,
  ATTR_FILE = 0x0010,
  ATTR_TRANSIT = 0x0020,
  ATTR_ORPHAN = 0x0040,
  ATTR_KILLSENT = 0x0080,
  ATTR_LOCAL = 0x0100,
  ATTR_HOLD = 0x0200,
  ATTR_IMMEDIATE = 0x0400,
  ATTR_FREQ = 0x0800,
  ATTR_DIRECT = 0x1000,
  ATTR_UREQ = 0x8000,
};

// The names of the attributes set in attributes, joined by single blanks in
// display order: Crash Rcvd Sent Direct w/File Trans Orphan K/Sent Local Hold
// Imm F/Req U/Req. Private and the bits 0x2000 and 0x4000 have no name; with
// no named bit set the text is empty.
std::string attributeText(unsigned attributes);

}  // namespace orv
