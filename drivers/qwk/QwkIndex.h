// Orvandel - drivers/qwk/QwkIndex.h
// The .ndx index files of a QWK packet: which area a file belongs to and
// the letter positions it lists.

#pragma once

#include <string>
#include <vector>

namespace orv {

namespace QwkIndex {

enum Kind {
  INDEX_NONE,        // not an index file the reader uses
  INDEX_CONFERENCE,  // the index of one conference
  INDEX_PERSONAL,    // personal.ndx
};

// Classifies a file by its name: "personal.ndx" (any case) is the personal
// index; a name of decimal digits before ".ndx" is the conference of that
// value, where a value of 0 counts only when written "000" (0.ndx is not
// conference 0); anything else is no index. Sets *conference for
// INDEX_CONFERENCE.
Kind classify(const std::string& fileName, int* conference);

// The letter positions an index lists, in file order: each 5-byte record
// holds the 1-based number of the letter's header block as a Microsoft
// Binary Format number, and the position is that number x 128, the offset of
// the block after the header block. A trailing partial record is ignored, and
// so is a record whose header block is the packet header or does not lie
// within a messages.dat of messagesSize bytes (*outside then set, when
// given: the index is broken).
std::vector<long> positions(const std::string& data, long messagesSize, bool* outside = nullptr);

}  // namespace QwkIndex

}  // namespace orv
