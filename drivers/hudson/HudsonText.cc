// Orvandel - drivers/hudson/HudsonText.cc

#include "drivers/hudson/HudsonText.h"

#include "drivers/LetterText.h"

namespace orv {

// Appends a block's characters and converts just that tail in place, leaving earlier text alone.
void appendHudsonBlock(std::string& text, const unsigned char* block) {
  size_t start = text.size();
  text.append(reinterpret_cast<const char*>(block) + 1, block[0]);
  char* p = &text[0] + start;
  // Must come before CR becomes LF, or those new line ends would be removed too.
  size_t n = removeAll(p, text.size() - start, '\n');
  replaceAll(p, n, '\r', '\n');
  replaceAll(p, n, '\0', ' ');
  text.resize(start + n);
}

}  // namespace orv
