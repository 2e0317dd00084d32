// Orvandel - config/RcTemplate.h
// The commented rc file written for a new user.

#pragma once

#include <string>

namespace orv {

// The text of the template: a header, then for every section an empty line,
// its name in brackets and one "#key:" line per option, so that it sets
// nothing.
std::string rcTemplate();

}  // namespace orv
