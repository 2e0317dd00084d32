// Orvandel - drivers/qwk/QwkToReader.h
// toreader.ext, which Synchronet adds to a QWK packet: among its lines the
// rules of each conference ("AREA <number> <flags>"), of which the reader
// keeps what a letter written there must follow.

#pragma once

#include <map>
#include <string>

namespace orv {

class QwkToReader {
 public:
  // Reads the "AREA <number> <flags>" lines (the keyword in any case,
  // blanks between the fields; lines end in CR LF or LF; other lines are
  // ignored). Of the flag letters: 'P' private letters only, 'O' public
  // letters only, 'X' either; 'w' the user may write there, 'r' only read
  // (read-only unless 'w' is there too); the letters that say how the area
  // is sent ('a', 'g', 'p', 'x'), what network it is on ('L' local, 'E'
  // echomail, 'N' netmail, 'I' Internet e-mail, 'U' Usenet) and which
  // names it takes ('H', 'A', 'R') change nothing a letter written there
  // carries.
  void parse(const std::string& data);

  // The AREA_ bits of the conference's rules: AREA_NO_PUBLIC,
  // AREA_NO_PRIVATE, AREA_READONLY; 0 for a conference without an AREA line.
  unsigned areaFlags(int conference) const;
  bool empty() const { return flags_.empty(); }

 private:
  std::map<int, unsigned> flags_;
};

}  // namespace orv
