// Orvandel - fuzz/layout_fuzz.cc
// A letter body laid out for the letter viewer at any width, with every
// switch of the layout.

#include <string>

#include "letters/BodyLayout.h"
#include "status/DisplayCharset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
  DisplayCharset charset((data[0] & 16) != 0);
  LayoutOptions options;
  options.width = 1 + data[1] % 160;
  options.showKludges = data[0] & 1;
  options.arrowNoQuote = data[0] & 2;
  options.rot13 = data[0] & 4;
  options.latin1 = data[0] & 8;
  options.charset = data[0] & 32 ? &charset : nullptr;
  BodyLayout layout = layoutBody(body, options);
  for (const TextLine& line : layout.lines)
    if (static_cast<int>(line.text.size()) > options.width) __builtin_trap();
  return 0;
}
