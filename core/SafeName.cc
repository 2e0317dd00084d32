// Orvandel - core/SafeName.cc

#include "core/SafeName.h"

namespace orv {

// Replaces bytes one for one in a copy, so "../x" becomes "_._x".
std::string safeFileName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c == '/' || c == '\0') c = '_';
  if (out.empty()) return "_";
  if (out[0] == '.') out[0] = '_';
  return out;
}

}  // namespace orv
