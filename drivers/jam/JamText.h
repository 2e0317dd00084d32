// Orvandel - drivers/jam/JamText.h
// A JAM message as the viewer gets it: the kludges its subfields hold
// written back as the Ctrl-A lines a packet carries (INTL, FMPT and TOPT
// of a netmail, MSGID, REPLY, PID, TZUTC and the other FTS kludges above
// the text; SEEN-BY and PATH of an echomail, Via of a netmail below it,
// SEEN-BY as a control line too, so that the viewer hides it and a quote
// leaves it out), with the text's CR line ends as line feeds.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/TextCoding.h"
#include "drivers/jam/JamFormat.h"

namespace orv {

// The header fields of one message that the reader shows, taken from its
// subfields (the first of each kind; kludges, SEEN-BY, PATH and Via lines
// in their order).
struct JamFields {
  std::string from, to, subject;
  std::string origin, destination;  // OADDRESS, DADDRESS
  std::string msgid, replyid, pid, tzutc;
  std::vector<std::string> kludges;  // FTSKLUDGE and FLAGS, as their lines read ("CHRS: UTF-8 4")
  std::vector<std::string> seenBy, path, via;

  static JamFields of(const std::vector<JamSubfield>& subfields);
};

// The letter text: the kludge lines, the text of .jdt (CR LF and CR end a
// line, NUL is a blank) and the lines below, trailing blanks and empty
// lines removed. netmail: the message is a netmail (its addresses give the
// INTL, FMPT and TOPT lines).
std::string jamLetterText(const JamFields& fields, std::string_view text, bool netmail);

// The FTS kludges and FLAGS of a message alone, as the Ctrl-A lines
// jamLetterText writes them: what names the set of its header fields.
std::string jamKludgeLines(const JamFields& fields);

// The CHRS line of a letter written in coding, as a kludge ("CP437 2").
std::string jamChrsKludge(TextCoding coding);

}  // namespace orv
