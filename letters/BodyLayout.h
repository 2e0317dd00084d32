// Orvandel - letters/BodyLayout.h
// Lays a letter text out into display lines of a given width: word wrap,
// TABs, hidden control lines, and the look of each line (quotes, taglines,
// signatures, tear, origin and control lines), then the translation for the
// console and rot13. A UTF-8 text is wrapped by display width.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "letters/TextLine.h"

namespace orv {

class DisplayCharset;

struct LayoutOptions {
  int width = 80;             // characters per line (at least 1)
  bool showKludges = false;   // raw view: control lines are laid out too
  bool arrowNoQuote = false;  // "->" within the first columns is no quote
  bool rot13 = false;         // ASCII letters rotated by 13 after translation
  bool latin1 = false;        // the text is ISO-8859-1
  bool utf8 = false;          // the text is UTF-8 (latin1 and the toggle do not apply)
  // Ctrl-A inside the text may be a colour code (core/ColorCodes.h): outside
  // the raw view the codes are taken out and the lines say where they set
  // the colour, and in both views only kludge lines count as control lines.
  // Off: every line that begins with 0x01 is a control line.
  bool colorCodes = false;
  // The text has soft line breaks (format=flowed): outside the raw view
  // they are joined first (core/FlowedText.h), with delSp's rule.
  bool flowed = false;
  bool delSp = false;
  const DisplayCharset* charset = nullptr;  // console translation; null: none
};

struct BodyLayout {
  std::vector<TextLine> lines;
  // The lines are UTF-8: a UTF-8 text laid out without a charset, or for a
  // terminal that shows it; else they are console bytes.
  bool utf8 = false;
  // The text after "... " of the last tagline line (at most 76 characters;
  // of a UTF-8 text 76 columns), or none when the text has no tagline.
  std::optional<std::string> tagline;
};

// The display lines of body. The text ends at its end or at a NUL byte. A
// UTF-8 text is wrapped by display width and never split inside a
// character (one wider than the whole width takes a line of its own); where the charset does not show UTF-8 it is first brought into
// the console's set and laid out as such.
// Classification looks at the text as stored, before translation and rot13.
// Outside the raw view control lines (starting with 0x01 or 0x02; with
// colorCodes the kludge lines among those starting with 0x01) are left out
// and empty lines at the end are dropped.
BodyLayout layoutBody(const std::string& body, const LayoutOptions& options);

// Rotates the ASCII letters of text by 13 places; other bytes stay.
void rot13InPlace(std::string& text);

// True when a line counts as quoted text: a '>' within its first five
// columns before any '<' (with arrowNoQuote, not one right after a '-'
// beyond column 0), or ':' or '|' followed by a blank at its start.
bool isQuotedLine(const std::string& line, bool arrowNoQuote);

}  // namespace orv
