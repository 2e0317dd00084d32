// Orvandel - fuzz/arjsize_fuzz.cc
// The unpacked size an arj archive lists in its file headers, read before
// the archiver may unpack it.

#include <cstdint>
#include <string>

#include "drivers/UnpackedSize.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)arjUnpackedSize(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
