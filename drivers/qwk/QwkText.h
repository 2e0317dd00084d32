// Orvandel - drivers/qwk/QwkText.h
// Letter texts as QWK stores them: 0xE3 line ends in blank-padded blocks.

#pragma once

#include <cstddef>
#include <string>

namespace QwkText {

// The text of a letter from the raw bytes of its text blocks: a zero byte
// becomes a blank, 0xE3 a line feed, carriage returns are dropped, and so is
// 0x8D when stripSoftCR is set; trailing blanks and line feeds are removed.
std::string decodeLetter(const std::string& raw, bool stripSoftCR);
// The same for the n bytes at raw, into text (whose storage is reused).
void decodeLetter(const char* raw, size_t n, bool stripSoftCR, std::string& text);

// The text blocks of a reply: every line feed becomes 0xE3, then one 0xE3
// ends the text unless it already ends with one (a blank otherwise), and the
// last block is filled with blanks. An empty text gives no blocks; a text that
// fills its blocks exactly gets no closing byte.
std::string encodeReply(const std::string& text);

// The text of a reply read back from its text blocks: trailing blanks and
// 0xE3 bytes are removed, every 0xE3 becomes a line feed and one line feed
// ends the text (an empty text stays empty).
std::string decodeReply(const std::string& raw);

}  // namespace QwkText
