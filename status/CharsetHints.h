// Orvandel - status/CharsetHints.h
// What a letter's own text says about its character set and origin: FTN
// control lines, MIME Content-Type headers and the Origin line.

#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/TextCoding.h"

namespace orv {

class NetAddress;

// True when text contains the prefix byte followed by "CHRS: LATIN-1" or by
// "CHARSET: LATIN-1" (exact case, anywhere; a level number after the name
// does not matter). The prefix is 0x01 for control lines, 0x02 in Blue Wave
// reply texts.
bool hasLatin1Hint(std::string_view text, char prefix = '\x01');

// A character set as a FidoNet text names it (FTS-5003).
struct NamedCharset {
  enum class Kind {
    None,    // no set named
    Cp437,   // CP437, IBMPC, ASCII and their other names
    Latin1,  // LATIN-1, ISO-8859-1
    Utf8,    // UTF-8
    Other,   // any other set, read through the system's converter
  };
  Kind kind = Kind::None;
  std::string name;  // Other: the set's name as the system's converter knows it
};

// The set a set's name stands for: the FTS-5003 names (CP850, CP866, CP1251,
// KOI8-R, LATIN-2, ALT, MAC ...) as the converter knows them, any other
// name as it is written; a level number after the name does not matter.
// An empty name is None.
NamedCharset charsetNamed(std::string_view name);
// The set the first control line "<prefix>CHRS: <set> <level>" or
// "<prefix>CHARSET: <set>" of text names (exact case, anywhere); None when
// there is none.
NamedCharset namedCharset(std::string_view text, char prefix = '\x01');

// The coding of a FidoNet text whose record has coding, the text brought
// into it: Latin-1 when the text names it (hasLatin1Hint); UTF-8 when it
// names UTF-8 and is UTF-8; when it names another set the converter knows,
// the text converted into UTF-8 (code page 437 and its other names leave a
// code page 437 text as it is). A set that cannot be read, or none, leaves
// text and coding as they were. named,
// when not empty, is a set named elsewhere (a QWK "@CHRS:" line) and is
// taken when the text's own lines name none.
TextCoding ftnTextCoding(std::string& text, TextCoding coding, std::string_view named = {});
// The set of a letter's header fields that its text names (namedCharset):
// UTF-8 for a UTF-8 or Other set whose fields can be read so, with the
// fields converted in place; else coding. The fields are converted only
// when all of them can be.
TextCoding ftnFieldsCoding(const NamedCharset& set, TextCoding coding,
                           std::initializer_list<std::string*> fields);

// For one header line that begins with "Content-Type: " (any letter case) or
// is a continuation line beginning with a TAB: when it contains "charset=",
// sets latin1 to whether the value (after blanks and quotes) begins with
// ISO-8859-1 or WINDOWS-1252 (any letter case) and returns true. Any other
// line, or one without "charset=", returns false and leaves latin1 alone.
bool mimeCharset(std::string_view line, bool& latin1);

// The position in text of the first digit after the last '(' of its Origin
// line: the first line, other than the first line of the text, that begins
// with " * Origin: ". None when there is no such line, no '(' on it or no digit
// after the '('.
std::optional<std::size_t> originAddress(std::string_view text);

// Sets address to the zone:net/node (with .point, else point 0) that stands
// at originAddress(text). False, address untouched, when there is none or
// it is no full zone:net/node ("(555-1234)" is no address).
bool readOriginAddress(const std::string& text, NetAddress& address);

}  // namespace orv
