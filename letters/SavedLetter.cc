// Orvandel - letters/SavedLetter.cc

#include "letters/SavedLetter.h"

#include <cstdio>

#include "core/FileUtil.h"
#include "core/MailFlags.h"
#include "core/NetAddress.h"

namespace orv {

namespace {

// Letters are turned here into the plain text that is saved or forwarded, and the path of the save
// file is worked out. savedLetterText and forwardText only join strings: address suffixes and the
// Stat text must already be in the header they get, and addressSuffix and savedLetterStat produce
// these. No function here writes a file.
std::string headerLine(const char* label, const std::string& value) {
  char prefix[16];
  // Only the label passes through the small buffer; the value is joined afterwards and may have
  // any length. "To" gives "   To: ", so the colons line up.
  std::snprintf(prefix, sizeof prefix, "%5s: ", label);
  return prefix + value + "\n";
}

}  // namespace

std::string addressSuffix(const NetAddress& address, bool internet) {
  std::optional<std::string> text = address.format(internet);
  if (!text) return std::string();
  return internet ? " <" + *text + ">" : ", " + *text;
}

std::string savedLetterStat(unsigned attributes) {
  std::string names = attributeText(attributes);
  if (attributes & ATTR_PRIVATE) return "Pvt " + names;
  return names;
}

std::string savedLetterText(const SavedLetterHeader& header, const std::string& bodyLines) {
  std::string out = "\n" + std::string(75, '=') + "\n";
  out += headerLine("BBS", header.bbs);
  out += headerLine("Area", header.area);
  out += headerLine("Date", header.date);
  out += headerLine("From", header.from);
  out += headerLine("To", header.to);
  out += headerLine("Subj", header.subject);
  if (!header.stat.empty()) out += headerLine("Stat", header.stat);
  out += std::string(75, '-') + "\n";
  out += bodyLines;
  return out;
}

std::string forwardText(const ForwardHeader& header, const std::string& bodyLines) {
  std::string out = " * Forward from area " + header.area + "\n\n";
  out += " * Originally on: " + header.date + "\n";
  out += " * Originally by: " + header.from + "\n";
  out += " * Originally to: " + header.to + "\n";
  out += " * Original subj: " + header.subject + "\n";
  out += "\n";
  out += bodyLines;
  // The leading line feed leaves an empty line before the end mark when bodyLines ends with its
  // own line feed.
  out += "\n * End of Forward\n";
  return out;
}

std::string saveFilePath(const std::string& name, const std::string& saveDirectory) {
  if (!name.empty() && name[0] == '/') return name;
  if (name.rfind("~/", 0) == 0) {
    std::string expanded = expandHome(name);
    // A "~/" that expandHome leaves unchanged is treated as a relative name and falls through to
    // saveDirectory.
    if (expanded != name) return expanded;
  }
  return joinPath(saveDirectory, name);
}

}  // namespace orv
