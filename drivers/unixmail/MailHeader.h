// Orvandel - drivers/unixmail/MailHeader.h
// The header fields of an Internet letter that the lists and the viewer use:
// gathered from its header lines (folded lines joined), encoded words
// decoded, and the name shown for an address.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct MailHeader {
  std::optional<std::string> from;     // values without the name and its blanks,
  std::optional<std::string> to;       // folded lines joined with one blank;
  std::optional<std::string> subject;  // the last of a repeated header counts
  std::optional<std::string> date;
  std::string contentType;       // "Content-Type: " value
  std::string transferEncoding;  // "Content-Transfer-Encoding: " value
  bool latin1 = true;            // the Content-Type charset rule of the lists

  // The charset parameter of the Content-Type, as written; empty when none.
  std::string charset() const;
};

// The fields of the header lines of one letter (without their line ends).
// latin1 follows the charset rule of every line but From, To, Subject and
// Date (see mimeCharset), as it always has for mail files.
MailHeader readMailHeader(const std::vector<std::string>& lines);
// The same of count lines at lines.
MailHeader readMailHeader(const std::string_view* lines, size_t count);

// The message ids of the header lines that place a letter in a thread:
// Message-ID, and the ids of References followed by that of In-Reply-To
// when it is not already the last one (each id with its angle brackets).
struct MailThreadIds {
  std::string id;
  std::vector<std::string> parents;  // the nearest last
  bool answers = false;              // the Subject begins with "Re:"
};
MailThreadIds readMailThreadIds(const std::vector<std::string>& lines);
MailThreadIds readMailThreadIds(const std::string_view* lines, size_t count);

// The same as threadKey hashes (core/ThreadKey.h): the hash of each id.
struct MailThreadKeys {
  uint64_t id = 0;  // 0: none
  std::vector<uint64_t> parents;
  bool answers = false;
};
// readMailThreadIds of the count lines at lines, hashed, into *out (whose
// parents it replaces); fields holds four strings it may use.
void readMailThreadKeys(const std::string_view* lines, size_t count, MailThreadKeys* out,
                        std::string (&fields)[4]);

// The value of parameter "name" (any letter case) of a Content-Type value,
// without quotes; empty when absent.
std::string headerParameter(std::string_view value, std::string_view name);

// True when value holds an encoded word ("=?") or a byte of 0x80 and above,
// so that it needs decodeHeaderText before it can be shown.
bool headerNeedsDecoding(std::string_view value);

// value as UTF-8: RFC 2047 encoded words decoded, bytes of 0x80 and above
// taken in charset (see toUtf8), control characters made blanks.
std::string decodeHeaderText(std::string_view value, std::string_view charset);

// The name and the address of the first address of a From or To value, as
// UTF-8. RFC 5322 forms are read by the rules of the standard (quoted names
// with commas or parentheses, encoded words, "address (Name)"); a value that
// is no such address (a bare name, an FTN address) by the rule of
// DriverTools::splitAddress. Both are empty for an empty value.
struct MailName {
  std::string name;     // the display name; empty when there is none
  std::string address;  // the address; empty when there is none
  // What a list shows: the name, or the address when there is no name.
  const std::string& shown() const { return name.empty() ? address : name; }
};
// The common "Name <address>" whose name is plain words and encoded words
// (UTF-8, Latin-1 or ASCII) is read without the address parser, with the
// parser's answer.
MailName readMailName(std::string_view value, std::string_view charset);
// The same through the address parser alone, whatever the value.
MailName readMailNameByParser(std::string_view value, std::string_view charset);

// The sender of an mbox "From " line (the text after "From "): its first
// word, when a delivery time ("hh:mm") follows it; else empty.
std::string envelopeSender(std::string_view line);

}  // namespace orv
