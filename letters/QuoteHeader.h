// Orvandel - letters/QuoteHeader.h
// The line that introduces a quote ("-=> From wrote to To <=-" and the like,
// made from the QuoteHeader option's macros) and the initials that prefix
// every quoted line.

#pragma once

#include <string>

namespace orv {

// The fields of the answered letter the macros draw on.
struct QuoteFields {
  std::string from;
  std::string to;
  std::string subject;
  std::string date;
};

// Longest expansion of a quote header; characters beyond are dropped.
constexpr int kQuoteHeaderMax = 255;

// Expands the macros of pattern: @O From, @R To, @f/@F the first word of
// From and the rest after its first blank, @t/@T the same of To, @S the
// subject, @D the date, @N a line feed, "@ " a blank, @@ one @; @ before any
// other character stays with that character, an @ at the end stays. A name
// of 128 characters or more counts as one word.
std::string expandQuoteHeader(const std::string& pattern, const QuoteFields& fields);

// The initials of a name: the first character of its first word and the
// first character after its first blank; for a one-word name its first two
// characters.
std::string quoteInitials(const std::string& from);
// The same for a UTF-8 name, by characters.
std::string utf8QuoteInitials(const std::string& from);

}  // namespace orv
