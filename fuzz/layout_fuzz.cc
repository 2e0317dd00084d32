// Orvandel - fuzz/layout_fuzz.cc
// A letter body laid out for the letter viewer at any width, with every
// switch of the layout, as 8-bit text and as UTF-8.

#include <string>

#include "core/Utf8.h"
#include "letters/BodyLayout.h"
#include "status/DisplayCharset.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
  DisplayCharset charset((data[0] & 16) != 0);
  charset.setUnicodeTerminal(data[1] & 0x80);
  LayoutOptions options;
  options.width = 1 + (data[1] & 0x7F) % 160;
  options.showKludges = data[0] & 1;
  options.arrowNoQuote = data[0] & 2;
  options.rot13 = data[0] & 4;
  options.latin1 = data[0] & 8;
  options.charset = data[0] & 32 ? &charset : nullptr;
  options.utf8 = data[0] & 64;
  BodyLayout layout = layoutBody(body, options);
  const bool validText = isValidUtf8(body);
  for (const TextLine& line : layout.lines) {
    // A line never takes more than the width (a UTF-8 line measured in
    // columns; only a character wider than the width stands alone beyond
    // it), and a valid UTF-8 text is never split inside a character.
    const int columns = layout.utf8 ? utf8Columns(line.text) : static_cast<int>(line.text.size());
    if (columns > options.width &&
        !(layout.utf8 && nextCharBoundary(line.text, 0) == line.text.size()))
      __builtin_trap();
    if (layout.utf8 && validText && !isValidUtf8(line.text)) __builtin_trap();
  }
  return 0;
}
