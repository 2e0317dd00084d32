// Orvandel - drivers/bluewave/BlueWaveText.h
// Letter texts of a Blue Wave packet: from the bytes of the .dat file to the
// text the reader shows, and the address kludges found in it.

#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace orv {

// The letter text made from the n bytes of a .dat text. The blank that opens
// every text is skipped; a zero byte becomes a blank; with stripSoftCR the
// soft carriage return 0x8D is dropped; a carriage return ends a line and a
// line feed is dropped, except in a text that has no carriage return at all,
// where each line feed ends a line. Lines end in a line feed; trailing
// blanks and line feeds are removed.
std::string bwLetterText(const unsigned char* data, size_t n, bool stripSoftCR);

// The number of a control line made of the byte 0x01, "FMPT ", a decimal
// number and the end of the line, when the text has one.
std::optional<unsigned> bwFmptPoint(const std::string& text);

// The FTN address that starts at pos in the text (the position an Origin
// line's address starts at), up to the closing parenthesis or the end of the
// line, when it holds at least zone, net and node.
std::optional<std::string> bwOriginAddress(const std::string& text, size_t pos);

}  // namespace orv
