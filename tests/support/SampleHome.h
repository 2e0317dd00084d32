// Orvandel - tests/support/SampleHome.h
// A home filled with the samples exactly as make run fills its throw-away
// home (scripts/make-home.sh), for end-to-end tests of what a new user sees.

#pragma once

#include <string>

#include "tests/support/TempHome.h"

namespace orvtest {

// Runs scripts/make-home.sh on home (which it empties first); extraRc is
// appended to the sample orvnd.rc. False, with the script's complaint in
// error, when it failed.
bool makeSampleHome(const TempHome& home, const std::string& extraRc = "",
                    std::string* error = nullptr);

}  // namespace orvtest
