// Orvandel - letters/ReplyChoices.h
// What the header box of a new letter offers besides the names and the
// subject: the status flags that can be switched (netmail attributes, or
// the private flag), and the rule for the destination address field.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screen/EditLine.h"

namespace orv {

class NetAddress;

// One status flag the header box can switch.
struct ReplyChoice {
  int key;             // control key that switches it
  const char* label;   // shown on the Stat row while it is on
  const char* help;    // its line in the "Message Status Flags" box
  unsigned attribute;  // its ATTR_ bit
  int excludes;        // the choice it switches off, or -1
};

// What an area allows of the private flag.
enum class Privacy {
  Either,       // public or private, as the user chooses
  PublicOnly,   // the area takes no private letters
  PrivateOnly,  // the area takes no public letters
};

// The choices of an area: the six netmail attributes in FTN netmail areas,
// none in Internet netmail areas, the private flag in other areas of a
// format that offers private replies, else none. An area that takes public
// letters only offers no private flag; one that takes private letters only
// shows it on, and no key switches it.
std::vector<ReplyChoice> replyChoices(bool netmail, bool internet, bool offersPrivate,
                                      Privacy privacy = Privacy::Either);

// The toggle line of choices at row/col, each on when attributes has its bit.
ToggleLine choiceToggles(const std::vector<ReplyChoice>& choices, unsigned attributes, int row,
                         int col);
// The attribute bits of the choices that are on.
unsigned choiceAttributes(const std::vector<ReplyChoice>& choices, const ToggleLine& toggles);

// The text of an address in the address field: the Internet text in
// Internet areas, else the FTN form; empty when that gives nothing.
std::string addressFieldText(const NetAddress& address, bool internet);
// A typed address as the field shows it once accepted: "2:240/1.0" becomes
// "2:240/1". None ("Invalid address") when it gives no address: outside
// Internet areas an FTN address that does not parse or is all zero, and
// every empty text.
std::optional<std::string> acceptedAddress(const std::string& typed, bool internet);

}  // namespace orv
