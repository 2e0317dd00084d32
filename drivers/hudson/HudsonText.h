// Orvandel - drivers/hudson/HudsonText.h
// Turning the 256-byte blocks of msgtxt.bbs into a letter text.

#pragma once

#include <string>

namespace orv {

// Appends the used characters of one block (a length byte and 255
// characters; block must hold 256 bytes): NUL becomes a blank, CR ends a
// line, LF is dropped, every other byte is kept as it is.
void appendHudsonBlock(std::string& text, const unsigned char* block);

}  // namespace orv
