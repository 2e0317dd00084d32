// Orvandel - drivers/qwk/QwkText.h
// Letter texts as QWK stores them: 0xE3 line ends in blank-padded blocks,
// in code page 437 or, as current BBS programs write them, in UTF-8.

#pragma once

#include <cstddef>
#include <string>

namespace orv {

namespace QwkText {

// The text of a letter from the raw bytes of its text blocks: a zero byte
// becomes a blank, 0xE3 a line feed, a carriage return before a line end is
// dropped and a lone one is a line end, 0x8D is dropped when stripSoftCR is
// set; trailing blanks and line feeds are removed.
std::string decodeLetter(const std::string& raw, bool stripSoftCR);
// The same for the n bytes at raw, into text (whose storage is reused).
void decodeLetter(const char* raw, size_t n, bool stripSoftCR, std::string& text);

// True when the n bytes at raw read as UTF-8 text of a QWK letter: every
// byte outside ASCII belongs to a valid UTF-8 sequence, except 0xE3 bytes
// that begin none (they are line ends), and there is at least one sequence.
bool looksUtf8(const char* raw, size_t n);

// The text of a UTF-8 letter: as decodeLetter, but a line feed stays a line
// end, 0xE3 is a line end only where it begins no valid sequence, and 0x8D
// is stripped only outside a sequence. A byte that belongs to no sequence
// (damage, or a writer that mixed sets) becomes its code page 437 character,
// so the result is always valid UTF-8.
void decodeUtf8Letter(const char* raw, size_t n, bool stripSoftCR, std::string& text);

// Code page 437 text as UTF-8 (ASCII and control codes unchanged), and UTF-8
// as code page 437, with '?' for a character code page 437 lacks.
std::string cp437ToUtf8(const std::string& text);
std::string utf8ToCp437(const std::string& text);
// A 25-character field of a header block in a UTF-8 letter: the field as it
// is when it reads as UTF-8 (a sequence the field's end cut off dropped),
// else taken as code page 437 and made UTF-8.
std::string headerFieldAsUtf8(const std::string& field);
// True when UTF-8 text holds a character that code page 437 lacks.
bool needsUtf8(const std::string& utf8Text);
// A value of a HEADERS.DAT or VOTING.DAT line as the reader keeps it: blanks
// trimmed, control bytes made blanks.
std::string cleanedValue(const std::string& s);

// The stand-in for the letter pi (0xE3) in a code page 437 reply, where
// that byte is the line end: written and shown in its place.
constexpr const char* kPiSubstitute = "pi";
// The text with every 0xE3 replaced by kPiSubstitute.
std::string withoutLineEndByte(const std::string& text);

// The text blocks of a reply: every line feed becomes lineEnd (0xE3, or a
// line feed in a UTF-8 reply), then one lineEnd ends the text unless it
// already ends with one (a blank otherwise), and the last block is filled
// with blanks. An empty text gives no blocks; a text that fills its blocks
// exactly gets no closing byte.
std::string encodeReply(const std::string& text, char lineEnd = static_cast<char>(0xE3));

// The text of a reply read back from its text blocks: trailing blanks and
// 0xE3 bytes are removed, every 0xE3 becomes a line feed and one line feed
// ends the text (an empty text stays empty).
std::string decodeReply(const std::string& raw);
// The same for a UTF-8 reply: line feeds are line ends, and 0xE3 where it
// begins no valid sequence.
std::string decodeUtf8Reply(const std::string& raw);

}  // namespace QwkText

}  // namespace orv
