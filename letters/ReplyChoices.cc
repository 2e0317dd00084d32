// Orvandel - letters/ReplyChoices.cc

#include "letters/ReplyChoices.h"

#include "core/MailFlags.h"
#include "core/NetAddress.h"

namespace orv {

// Which status flags a new letter offers is decided here from the kind of area, and the user's
// switching of them is carried back into attribute bits. replyChoices gives the list,
// choiceToggles makes one entry per choice in the same order, and choiceAttributes pairs entries
// and choices by position again. Both must therefore be given the same unchanged list. The address
// helpers leave it to NetAddress::format whether an address has a text.
std::vector<ReplyChoice> replyChoices(bool netmail, bool internet, bool offersPrivate,
                                      Privacy privacy) {
  if (!netmail && privacy == Privacy::PublicOnly) return {};
  if (!netmail && privacy == Privacy::PrivateOnly)
    return {{-1, "Pvt", "Private letters only", ATTR_PRIVATE, -1}};
  // The last number in a row is a position in this list, not a key: w/File at position 2 names 5,
  // F/Req, which names 2 in turn. Moving a row means changing these numbers too.
  if (netmail) {
    if (internet) return {};
    return {
        {3, "Crash", "Ctrl-C: Crash", ATTR_CRASH, -1},
        {4, "Direct", "Ctrl-D: Direct", ATTR_DIRECT, -1},
        {6, "w/File", "Ctrl-F: File Attached", ATTR_FILE, 5},
        {11, "K/Sent", "Ctrl-K: Kill when Sent", ATTR_KILLSENT, -1},
        {8, "Hold", "Ctrl-H: Hold for Pickup", ATTR_HOLD, -1},
        {18, "F/Req", "Ctrl-R: Request a File", ATTR_FREQ, 2},
    };
  }
  if (offersPrivate) return {{16, "Pvt", "Ctrl-P: Private", ATTR_PRIVATE, -1}};
  return {};
}

ToggleLine choiceToggles(const std::vector<ReplyChoice>& choices, unsigned attributes, int row,
                         int col) {
  ToggleLine line{row, col, {}};
  for (const ReplyChoice& c : choices)
    line.entries.push_back({c.key, c.label, (attributes & c.attribute) != 0, c.excludes});
  return line;
}

unsigned choiceAttributes(const std::vector<ReplyChoice>& choices, const ToggleLine& toggles) {
  // Starts from no bits, so attributes that have no choice in the list are not carried over.
  unsigned bits = 0;
  for (std::size_t i = 0; i < choices.size() && i < toggles.entries.size(); ++i)
    if (toggles.entries[i].on) bits |= choices[i].attribute;
  return bits;
}

std::string addressFieldText(const NetAddress& address, bool internet) {
  return address.format(internet).value_or(std::string());
}

std::optional<std::string> acceptedAddress(const std::string& typed, bool internet) {
  NetAddress address;
  address.parse(typed);
  return address.format(internet);
}

}  // namespace orv
