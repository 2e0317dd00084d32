// Orvandel - drivers/qwk/QwkTopLines.h
// The lines current BBS programs put at the top of a QWK letter text before
// its first ordinary line: QWKE lines ("To:", "From:", "Subject:") that give
// the full header fields, and kludge lines ("@MSGID:", "@REPLY:", "@TZ:",
// any "@WORD:"). The reader hides them like the control lines of FTN texts.

#pragma once

#include <string>

namespace orv {

struct QwkHeader;

struct QwkTopLines {
  std::string to;  // values of the QWKE lines, empty when absent
  std::string from;
  std::string subject;
  std::string msgid;     // value of "@MSGID:"
  std::string reply;     // value of "@REPLY:"
  std::string charset;   // value of "@CHRS:"
  bool qwke = false;     // the text had a QWKE line
  bool kludges = false;  // the text had a kludge line
  // The QWKE lines that agreed with the header (QWKE_TO, QWKE_FROM,
  // QWKE_SUBJECT): marking the text again with this mask gives the same
  // lines without the header.
  unsigned agreeing = 0;

  enum : unsigned { QWKE_TO = 1, QWKE_FROM = 2, QWKE_SUBJECT = 4, QWKE_ALL = 7 };

  // Reads the top lines of a decoded text (line feeds, no 0xE3) and gives
  // each a leading 0x01, so that it is laid out as a control line: hidden
  // outside the raw view, never quoted, saved or forwarded. Lines that
  // already begin with 0x01 are passed over. The block ends at the first
  // other line (and at a second QWKE line of the same name). A QWKE line
  // counts only when its value agrees with the header field of its name
  // (header may be nullptr: every QWKE line counts), so that a classic
  // letter that happens to begin with "To: " keeps its text.
  static QwkTopLines mark(std::string& text, const QwkHeader* header);
  // The same with the QWKE lines that count given as a mask of agreeing.
  static QwkTopLines mark(std::string& text, unsigned agreeing);

  // The same, but the lines are removed from the text instead (a reply read
  // back from a reply packet: these lines are written again from its fields).
  // Kludge lines other than "@REPLY:" stay in the text.
  static QwkTopLines strip(std::string& text);

  // Whether a line is a kludge line: '@', an upper-case ASCII letter, then
  // upper-case letters, digits, '-' or '_', then ':'.
  static bool isKludge(const std::string& line);
};

}  // namespace orv
