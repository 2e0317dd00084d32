// Orvandel - core/SafeName.cc

#include "core/SafeName.h"

namespace orv {

// Turns names from outside into single path components, replacing bytes rather than dropping them,
// so distinct names can become equal.
std::string safeFileName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c == '/' || c == '\0') c = '_';
  if (out.empty()) return "_";
  if (out[0] == '.') out[0] = '_';
  return out;
}

std::string attachmentFileName(const std::string& name) {
  // Both separators count, so "C:\DOCS\A.TXT" gives "A.TXT".
  const std::size_t slash = name.find_last_of("/\\");
  std::string out = slash == std::string::npos ? name : name.substr(slash + 1);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '_';
  }
  // Only the leading run changes: "..a.b" becomes "__a.b".
  for (char& c : out) {
    if (c != '.') break;
    c = '_';
  }
  // Nothing of the name left ("", "..", a name of control characters).
  if (out.find_first_not_of("_ ") == std::string::npos) return "attachment";
  return out;
}

}  // namespace orv
