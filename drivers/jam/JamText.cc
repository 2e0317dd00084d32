// Orvandel - drivers/jam/JamText.cc

#include "drivers/jam/JamText.h"

#include "core/NetAddress.h"
#include "drivers/LetterText.h"

namespace orv {

namespace {

// A subfield's text without the blanks and NULs a writer may have left
// around it.
std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\0')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\0')) --b;
  return s.substr(a, b - a);
}

// A name or subject: up to its first NUL.
std::string field(const std::string& s) { return s.substr(0, s.find('\0')); }

// A line of the text may not end a line early.
std::string oneLine(const std::string& s) {
  // Every CR or LF becomes one blank, so the length stays the same: "a\r\nb" comes out with two
  // blanks between a and b.
  std::string out = s;
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// Leaves *out alone unless it returns true. An address counts only when format(false) yields
// something for what parse read.
bool parseAddress(const std::string& text, NetAddress* out) {
  if (text.empty()) return false;
  NetAddress a;
  a.parse(text);
  if (!a.format(false)) return false;
  *out = a;
  return true;
}

}  // namespace

JamFields JamFields::of(const std::vector<JamSubfield>& subfields) {
  JamFields f;
  // A slot counts as free while it is empty, so a subfield that is blank once trimmed does not
  // keep a later one of its kind from filling it.
  auto first = [](std::string& slot, const std::string& value) {
    if (slot.empty()) slot = value;
  };
  for (const JamSubfield& s : subfields) {
    switch (s.id) {
      case JAM_SENDERNAME: first(f.from, field(s.data)); break;
      case JAM_RECEIVERNAME: first(f.to, field(s.data)); break;
      case JAM_SUBJECT: first(f.subject, field(s.data)); break;
      case JAM_OADDRESS: first(f.origin, trimmed(s.data)); break;
      case JAM_DADDRESS: first(f.destination, trimmed(s.data)); break;
      case JAM_MSGID: first(f.msgid, trimmed(s.data)); break;
      case JAM_REPLYID: first(f.replyid, trimmed(s.data)); break;
      case JAM_PID: first(f.pid, trimmed(s.data)); break;
      case JAM_TZUTCINFO: first(f.tzutc, trimmed(s.data)); break;
      case JAM_FTSKLUDGE: f.kludges.push_back(trimmed(s.data)); break;
      // FLAGS share the list with the FTS kludges, so the two kinds keep the order they have in
      // the subfields. The word is put in front here because the subfield holds only the value.
      case JAM_FLAGS: f.kludges.push_back("FLAGS " + trimmed(s.data)); break;
      case JAM_SEENBY2D: f.seenBy.push_back(trimmed(s.data)); break;
      case JAM_PATH2D: f.path.push_back(trimmed(s.data)); break;
      case JAM_TRACE: f.via.push_back(trimmed(s.data)); break;
      // Other subfield ids are dropped and never reach the letter.
      default: break;
    }
  }
  return f;
}

std::string jamLetterText(const JamFields& f, std::string_view text, bool netmail) {
  std::string out;
  auto kludge = [&out](const std::string& line) {
    out += '\x01';
    out += oneLine(line);
    out += '\n';
  };
  if (netmail) {
    NetAddress from, to;
    // Both addresses have to parse. With one missing or unreadable there is no INTL line, and no
    // FMPT or TOPT either.
    if (parseAddress(f.origin, &from) && parseAddress(f.destination, &to)) {
      // The destination comes first and points are left out: from 2:280/464.3 to 1:105/42 gives
      // "INTL 1:105/42 2:280/464", then "FMPT 3" and no TOPT.
      kludge("INTL " + std::to_string(to.zone()) + ":" + std::to_string(to.net()) + "/" +
             std::to_string(to.node()) + " " + std::to_string(from.zone()) + ":" +
             std::to_string(from.net()) + "/" + std::to_string(from.node()));
      if (from.point() != 0) kludge("FMPT " + std::to_string(from.point()));
      if (to.point() != 0) kludge("TOPT " + std::to_string(to.point()));
    }
  }
  if (!f.msgid.empty()) kludge("MSGID: " + f.msgid);
  if (!f.replyid.empty()) kludge("REPLY: " + f.replyid);
  if (!f.pid.empty()) kludge("PID: " + f.pid);
  if (!f.tzutc.empty()) kludge("TZUTC: " + f.tzutc);
  for (const std::string& k : f.kludges) kludge(k);

  out.reserve(out.size() + text.size() + 64);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += '\n';
      // The LF of a CR LF pair is skipped, or each line would be followed by an empty one:
      // "a\r\nb\rc" becomes "a\nb\nc". A lone LF is copied as it is.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c == '\0' ? ' ' : c;
    }
  }
  trimLetterEnd(out);
  const bool below = !f.seenBy.empty() || !f.path.empty() || !f.via.empty();
  // The trim above may have taken the last line end, and a Ctrl-A line has to start on a line of
  // its own.
  if (below && !out.empty() && out.back() != '\n') out += '\n';
  for (const std::string& s : f.seenBy) kludge("SEEN-BY: " + s);
  for (const std::string& p : f.path) kludge("PATH: " + p);
  for (const std::string& v : f.via) kludge("Via " + v);
  trimLetterEnd(out);
  return out;
}

// Covers the kludges list alone; MSGID, REPLY, PID and TZUTC have their own fields and are not
// written here.
std::string jamKludgeLines(const JamFields& fields) {
  std::string out;
  for (const std::string& k : fields.kludges) out += '\x01' + oneLine(k) + '\n';
  return out;
}

// Returned without the Ctrl-A, the form the kludges list holds. Any coding other than UTF-8 and
// Latin-1 is named as CP437.
std::string jamChrsKludge(TextCoding coding) {
  switch (coding) {
    case TextCoding::Utf8: return "CHRS: UTF-8 4";
    case TextCoding::Latin1: return "CHRS: LATIN-1 2";
    default: return "CHRS: CP437 2";
  }
}

}  // namespace orv
