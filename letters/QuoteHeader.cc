// Orvandel - letters/QuoteHeader.cc

#include "letters/QuoteHeader.h"

#include "core/Utf8.h"

namespace orv {

namespace {

// Names this long are not split into words.
constexpr std::size_t kWordNameMax = 128;

// A name without a blank comes back whole, since find then gives npos and substr runs to the end.
std::string firstWord(const std::string& name) {
  if (name.size() >= kWordNameMax) return name;
  return name.substr(0, name.find(' '));
}

// Complements firstWord: "Ann B. Cole" gives "B. Cole", while a single word or an overlong name
// gives an empty string, which the initials functions test for.
std::string afterFirstWord(const std::string& name) {
  if (name.size() >= kWordNameMax) return std::string();
  std::size_t blank = name.find(' ');
  return blank == std::string::npos ? std::string() : name.substr(blank + 1);
}

}  // namespace

// Expands in one pass, so an '@' inside an inserted name or subject is not expanded again.
std::string expandQuoteHeader(const std::string& pattern, const QuoteFields& fields) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c != '@') {
      out += c;
      continue;
    }
    // A lone '@' at the end has no code after it; reading on would append the string's terminating
    // NUL.
    if (i + 1 == pattern.size()) {
      out += '@';
      break;
    }
    char m = pattern[++i];
    switch (m) {
      case 'O': out += fields.from; break;
      case 'R': out += fields.to; break;
      case 'f': out += firstWord(fields.from); break;
      case 'F': out += afterFirstWord(fields.from); break;
      case 't': out += firstWord(fields.to); break;
      case 'T': out += afterFirstWord(fields.to); break;
      case 'S': out += fields.subject; break;
      case 'D': out += fields.date; break;
      case 'N': out += '\n'; break;
      case ' ': out += ' '; break;
      case '@': out += '@'; break;
      default:
        out += '@';
        out += m;
        break;
    }
    // Literal characters skip this test through continue, so the cut after the loop is still
    // needed.
    if (out.size() >= static_cast<std::size_t>(kQuoteHeaderMax)) break;
  }
  if (out.size() > static_cast<std::size_t>(kQuoteHeaderMax)) out.resize(kQuoteHeaderMax);
  return out;
}

// "Ann Cole" gives "AC", "Sysop" gives "Sy"; a leading blank leaves first empty.
std::string quoteInitials(const std::string& from) {
  std::string first = firstWord(from), rest = afterFirstWord(from);
  if (rest.empty()) return first.substr(0, 2);
  std::string initials;
  if (!first.empty()) initials += first[0];
  initials += rest[0];
  return initials;
}

// Counts characters where quoteInitials counts bytes, as one UTF-8 letter may take several.
std::string utf8QuoteInitials(const std::string& from) {
  std::string first = firstWord(from), rest = afterFirstWord(from);
  if (rest.empty()) return utf8CutCharacters(first, 2);
  return utf8CutCharacters(first, 1) + utf8CutCharacters(rest, 1);
}

}  // namespace orv
