// Orvandel - core/MailFlags.cc

#include "core/MailFlags.h"

namespace orv {

namespace {

// Turns an attribute word into display text by walking a table of bits and names, whose row order,
// not the bit values, sets the order of the words.
struct AttributeName {
  unsigned bit;
  const char* text;
};

// Display order: Direct comes right after the three delivery states.
const AttributeName kAttributeNames[] = {
    {ATTR_CRASH, "Crash"},   {ATTR_RECEIVED, "Rcvd"},   {ATTR_SENT, "Sent"},
    {ATTR_DIRECT, "Direct"}, {ATTR_FILE, "w/File"},     {ATTR_TRANSIT, "Trans"},
    {ATTR_ORPHAN, "Orphan"}, {ATTR_KILLSENT, "K/Sent"}, {ATTR_LOCAL, "Local"},
    {ATTR_HOLD, "Hold"},     {ATTR_IMMEDIATE, "Imm"},   {ATTR_FREQ, "F/Req"},
    {ATTR_UREQ, "U/Req"},
};

}  // namespace

std::string attributeText(unsigned attributes) {
  std::string out;
  for (const AttributeName& a : kAttributeNames) {
    if (!(attributes & a.bit)) continue;
    // No blank before the first name: 0x1002 gives "Crash Direct".
    if (!out.empty()) out += ' ';
    out += a.text;
  }
  return out;
}

}  // namespace orv
