// Orvandel - core/RescueList.cc

#include "core/RescueList.h"

#include <cstdlib>

namespace orv {

namespace {

// A decimal number of at most 9 digits (it fits an int); 0 for anything else.
int number(const std::string& value) {
  // A sign is not a digit here, so "-5" gives 0 just as "12a" and a ten-digit number do.
  if (value.empty() || value.size() > 9) return 0;
  for (char c : value)
    if (c < '0' || c > '9') return 0;
  return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}

// Without this a subject holding a line feed and then "end" would close its record early when the
// list is read back.
std::string oneLine(const std::string& value) {
  std::string out = value;
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

}  // namespace

bool isRescueTextName(const std::string& name) {
  // Six characters is the shortest form, "R0.txt"; twelve leaves room for seven digits.
  if (name.size() < 6 || name.size() > 12 || name[0] != 'R') return false;
  if (name.compare(name.size() - 4, 4, ".txt") != 0) return false;
  for (size_t i = 1; i + 4 < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// Works as a small state machine: "reply" starts a record, later keys fill it and only "end"
// stores it, so a list cut off in the middle loses just its unfinished record.
std::vector<RescuedReply> parseRescueList(const std::string& text) {
  std::vector<RescuedReply> out;
  RescuedReply current;
  bool open = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its line feed; pos then passes the end of the text and the loop
    // stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    // Only the first blank splits the line, so "subject Hello there" keeps "Hello there" whole.
    const std::string value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (key == "reply") {
      // The reset keeps fields of an earlier record out of this one; a record still open at this
      // point is dropped.
      current = RescuedReply();
      current.replyPacket = value;
      open = true;
    } else if (!open) {
      continue;
    } else if (key == "end") {
      if (!current.replyPacket.empty() && isRescueTextName(current.textFile))
        out.push_back(current);
      open = false;
    } else if (key == "area") {
      current.areaNumber = value;
    } else if (key == "areaname") {
      current.areaName = value;
    } else if (key == "from") {
      current.from = value;
    } else if (key == "to") {
      current.to = value;
    } else if (key == "subject") {
      current.subject = value;
    } else if (key == "replyto") {
      current.replyTo = number(value);
    } else if (key == "attributes") {
      // Keeps the low 16 bits: 65538 becomes 2.
      current.attributes = static_cast<unsigned>(number(value) & 0xFFFF);
    } else if (key == "address") {
      current.address = value;
    } else if (key == "coding") {
      // An unknown word falls back to code page 437, the default of RescuedReply.
      current.coding = value == "utf8"     ? TextCoding::Utf8
                       : value == "latin1" ? TextCoding::Latin1
                                           : TextCoding::Cp437;
    } else if (key == "text") {
      current.textFile = value;
    }
  }
  return out;
}

// "reply" must come first and "end" last in each record, because the parser skips keys outside
// that pair.
std::string formatRescueList(const std::vector<RescuedReply>& replies) {
  std::string out =
      "# Orvandel: replies of a session that ended before they were saved.\n"
      "# The reader offers to add them back when it starts.\n";
  for (const RescuedReply& r : replies) {
    out += "reply " + oneLine(r.replyPacket) + "\n";
    out += "area " + oneLine(r.areaNumber) + "\n";
    out += "areaname " + oneLine(r.areaName) + "\n";
    out += "from " + oneLine(r.from) + "\n";
    out += "to " + oneLine(r.to) + "\n";
    out += "subject " + oneLine(r.subject) + "\n";
    // The parser reads no minus sign, so a negative number is written as 0, which means none.
    out += "replyto " + std::to_string(r.replyTo < 0 ? 0 : r.replyTo) + "\n";
    out += "attributes " + std::to_string(r.attributes) + "\n";
    if (!r.address.empty()) out += "address " + oneLine(r.address) + "\n";
    out += std::string("coding ") +
           (r.coding == TextCoding::Utf8     ? "utf8"
            : r.coding == TextCoding::Latin1 ? "latin1"
                                             : "cp437") +
           "\n";
    out += "text " + oneLine(r.textFile) + "\n";
    out += "end\n";
  }
  return out;
}

}  // namespace orv
