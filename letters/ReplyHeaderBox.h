// Orvandel - letters/ReplyHeaderBox.h
// The box in which the header of a new letter is confirmed or changed:
// From, To, the destination address in netmail areas, the subject, and the
// status flags the area offers.

#pragma once

#include <string>

#include "letters/ReplyChoices.h"

namespace orv {

class NetAddress;
class ScreenHost;

// What the area the letter is written in allows.
struct ReplyBoxArea {
  bool netmail = false;        // netmail area: an address field and the netmail flags
  bool internet = false;       // Internet area: Internet addresses, no netmail flags
  bool offersPrivate = false;  // the format lets replies outside netmail be private
  int nameLength = 0;          // longest From and To; 0: no limit given
  int subjectLength = 0;       // longest subject; 0: no limit given
  bool latin1 = false;         // the names come from a Latin-1 letter
  bool pos1Input = false;      // fields start with the cursor on the first character
  bool utf8 = false;           // the fields are UTF-8 and edited so (a reply stored as UTF-8)
  Privacy privacy = Privacy::Either;  // what the area allows of the private flag
};

// The header being edited. The texts are stored text (code page 437, or
// UTF-8 for a box with utf8); the box shows them for the console and stores
// what was typed.
struct ReplyHeaderFields {
  std::string from;
  std::string to;
  std::string subject;
  NetAddress* address = nullptr;  // the destination in netmail areas; null: no field
  unsigned attributes = 0;        // ATTR_ bits; the choices start on for their bits
};

// Shows the box and lets the user edit the fields: Enter moves to the next
// field and accepts on the subject, Up and Down move between the fields,
// an empty field cannot be left, an address that gives none is refused
// with "Invalid address". The flag keys work in every field. True when
// accepted: fields then hold the edited header (attributes: the bits of the
// choices that are on, 0 without choices). False on Escape, fields
// unchanged.
bool replyHeaderBox(ScreenHost& host, const ReplyBoxArea& area, ReplyHeaderFields& fields);

}  // namespace orv
