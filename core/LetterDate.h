// Orvandel - core/LetterDate.h
// The moment a letter's date text names, for the date order of the letter
// list: the texts the drivers give ("03-12-24 21:47", "18 Mar 24  23:40:12",
// "Sun, 17 Mar 2024 20:55:01 +0100", "April 1, 2001").

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// Seconds from 1970-01-01 00:00 (UTC where the text names its zone, else
// as written), or nothing when the text names no date. A two-digit year
// below 70 is taken as 20xx, else as 19xx.
bool letterDateValue(std::string_view text, int64_t* seconds);
// The same; *zoned (may be null) tells whether the text names its zone (an
// offset such as "+0100", or GMT, UT, UTC or Z), so that seconds are UTC.
bool letterDateValue(std::string_view text, int64_t* seconds, bool* zoned);

// A letter's date as the viewer shows it. With format (strftime's, not
// empty) every date that letterDateValue reads is shown in it: one that
// names its zone in local time, any other as written. Without format a
// date that names its zone is shown in local time as "MM-DD-YY HH:MM" (the
// form of QWK packets), any other as its text. A text that names no date,
// or a format that gives nothing, shows the text.
std::string shownLetterDate(const std::string& text, const std::string* format);

}  // namespace orv
