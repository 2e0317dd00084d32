// Orvandel - drivers/hudson/HudsonText.cc

#include "drivers/hudson/HudsonText.h"

void appendHudsonBlock(std::string& text, const unsigned char* block) {
  unsigned n = block[0];
  for (unsigned i = 1; i <= n; ++i) {
    unsigned char c = block[i];
    if (c == '\n') continue;
    if (c == '\r')
      text += '\n';
    else if (c == 0)
      text += ' ';
    else
      text += static_cast<char>(c);
  }
}
