// Orvandel - drivers/LetterText.h
// Small text steps that the reading drivers share.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

// "N bytes", "N KB" (rounded up) or "N.N MB" for n bytes: the size of a
// file that came with a letter, as its "[Attachment: ...]" line shows it.
std::string attachmentSize(std::size_t n);

// Removes trailing blanks and line feeds (never past the start).
void trimLetterEnd(std::string& text);

// Steps on the n bytes at p that find the few bytes they change with memchr:
// letter texts are converted by the thousand when an area is read, and a
// loop that looks at every byte costs several times a plain read of them.
// Every byte "from" becomes "to".
void replaceAll(char* p, size_t n, char from, char to);
// Every byte c is removed; the new length.
size_t removeAll(char* p, size_t n, char c);

// The values of the FidoNet control lines "^AMSGID: " and "^AREPLY: " of
// text (the first of each; a CR before the line end is left out); empty
// when the text has none.
void ftnThreadIds(std::string_view text, std::string* msgid, std::string* reply);

}  // namespace orv
