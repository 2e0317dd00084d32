// Orvandel - platform/CharsetConversion.h
// Converting text from one character set to another with the system's
// converter (iconv).

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv {

namespace platform {

// text converted from the set "from" into the set "to" (names as the system
// knows them). A byte that is no character of "from", or a sequence cut off
// at the end of the text, becomes '?' and the conversion goes on after it.
// None when the system does not know one of the sets.
std::optional<std::string> convertText(std::string_view text, const char* from, const char* to);

}  // namespace platform

}  // namespace orv
