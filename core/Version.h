// Orvandel - core/Version.h
// The program's name and version number (0.08), wherever they are shown or
// written, and the version text of the letters it writes.

#pragma once

#include <cstddef>
#include <string>

namespace orv {

constexpr const char* kProductName = "Orvandel";
constexpr int kVersionMajor = 0;
constexpr int kVersionMinor = 8;
// The longest version text.
constexpr std::size_t kVersionMax = 43;

// "Orvandel/<system> 0.08", or "Orvandel 0.08" with omitSystem; the system
// name ("Linux") is cut to 20 characters.
std::string versionText(bool omitSystem, const std::string& systemName);

}  // namespace orv
