// Orvandel - core/FlowedText.h
// Texts written with soft line breaks (format=flowed, RFC 3676): a line that
// ends in a blank goes on in the next one, so a reader may join them and
// break the paragraph again where its window ends.

#pragma once

#include <string>
#include <string_view>

namespace orv {

// text with its soft line breaks joined: a line that ends in a blank and the
// lines after it of the same quote depth (the number of '>' it begins with)
// become one line, up to and including the first line that does not end in
// a blank. The space a writer put before a line that begins with a blank,
// '>' or "From " (space-stuffing) is taken away; with delSp the blank before
// a soft break is no part of the text and goes as well. A joined quoted line
// begins with its '>' marks and one blank. The signature line "-- " and
// control lines (beginning with 0x01 or 0x02) are never joined. Line ends
// are line feeds (a CR before one is dropped).
std::string unflowText(std::string_view text, bool delSp);

}  // namespace orv
