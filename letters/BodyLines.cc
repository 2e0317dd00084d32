// Orvandel - letters/BodyLines.cc

#include "letters/BodyLines.h"

namespace orv {

std::string bodyLinesText(const std::vector<TextLine>& lines, bool quote,
                          const std::string& initials) {
  std::string out;
  for (const TextLine& line : lines) {
    std::string text = line.text;
    // A control line shows its mark as '@', unless the line is one of the
    // "@WORD:" lines some QWK software writes, marked by the driver.
    if (text.size() >= 2 && text[0] == '\x01' && text[1] == '@')
      text.erase(0, 1);
    else if (!text.empty() && text[0] == '\x01')
      text[0] = '@';
    if (quote) {
      if (!line.quotable) continue;
      out += ' ';
      out += initials;
      out += "> ";
    } else if (!line.quotable && text.size() >= 2 && (text[1] == '-' || text[1] == '*')) {
      text[1] = '!';
    }
    out += text;
    out += '\n';
  }
  return out;
}

}  // namespace orv
