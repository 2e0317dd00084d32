// Orvandel - core/ColorCodes.h
// The Ctrl-A codes of BBS texts: a byte 0x01 and one character anywhere in a
// line sets the colour of what follows, and FidoNet control lines, which
// also begin with 0x01, are told apart from them by their kludge word.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// A PC text attribute as the codes set it: bits 0-2 the foreground, bit 3
// high intensity, bits 4-6 the background (colour numbers of screen/Attr.h),
// bit 7 blink, bit 8 bright background. kOwnColor: no code is in effect, the
// text has the colour the reader gives it.
constexpr int kOwnColor = -1;
constexpr int kCodeNormal = 0x07;  // light grey on black, where a code starts from

// From byte at of a text on, the colour attribute (or kOwnColor).
struct ColorChange {
  std::size_t at;
  int attribute;
};

// A text without its colour codes and where they changed the colour.
struct CodedText {
  std::string text;
  std::vector<ColorChange> changes;  // in text order, one per position at most
};

// True when line, which begins with 0x01, is a control line: 0x01, a kludge
// word and then ':' or a blank, where a kludge word is one of the FidoNet
// ones (MSGID, REPLY, PID, TID, CHRS, CHARSET, CODEPAGE, TZUTC, TZ, INTL,
// FMPT, TOPT, FLAGS, SPLIT, PATH, Via, REPLYTO, REPLYADDR, ACUPDATE, EID,
// NOTE, RFC-...) or any other word of three or more upper-case letters and
// digits followed by ':'. The top lines a QWK driver marks (0x01 before
// "@WORD:", "To:", "From:", "Subject:") count as well. Anything else after
// 0x01 is a colour code.
bool isKludgeLine(std::string_view line);

// The attribute after one code (the character after 0x01) on attribute:
// K R G Y B M C W the foreground, H high intensity, I blink, E bright
// background, 0-7 the background (in the order black, red, green, brown,
// blue, magenta, cyan, light grey), N, '-' and '_' back to kOwnColor;
// letters in either case. Every other code changes nothing.
int applyColorCode(int attribute, unsigned char code);

// text without its colour codes (0x01 and the character after it; a 0x01
// at a line end alone), with the places where the colour changed. Control
// lines (isKludgeLine, and lines beginning with 0x02) stay as they stand.
// The colour goes on from line to line until a code sets it back.
CodedText takeColorCodes(std::string_view text);
// The same text without the places.
std::string withoutColorCodes(std::string_view text);

}  // namespace orv
