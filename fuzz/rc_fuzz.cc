// Orvandel - fuzz/rc_fuzz.cc
// The rc file as the start-up reads it, the typed options made from it,
// and every colour value in it.

#include <cstdio>
#include <string>

#include "config/Config.h"
#include "config/Options.h"
#include "config/RcReader.h"
#include "screen/ColorScheme.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  Config config;
  RcReader reader(config);
  if (std::FILE* f = fmemopen(text.empty() ? nullptr : &text[0], text.size(), "rb")) {
    (void)reader.readFile(f);
    std::fclose(f);
  }
  (void)Options::from(config);
  // Each line as a colour value, the part after ':' as well.
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    (void)ColorScheme::parse(line.c_str(), ColorScheme::makeValue(7, 0, false));
    size_t colon = line.find(':');
    if (colon != std::string::npos)
      (void)ColorScheme::parse(line.c_str() + colon + 1, ColorScheme::makeValue(7, 0, false));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return 0;
}
