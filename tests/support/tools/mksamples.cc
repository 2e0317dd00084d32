// Orvandel - tests/support/tools/mksamples.cc
// Writes the sample packets into samples/ (or the directory given as the
// only argument) from the descriptions in tests/support/Samples.cc.

#include "tests/support/Archiver.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/Samples.h"

#include <cstdio>
#include <string>

using namespace orvtest;

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ORV_SOURCE_DIR "/samples";
  QwkPacket qwk = sampleQwkPacket();
  std::string path = dir + "/" + kSampleQwkName;
  ToolResult r = Archiver::writePacket(QwkPacketBuilder(qwk).files(), ArchiveKind::Zip, path);
  if (!r.ok()) {
    std::fprintf(stderr, "mksamples: %s: %s\n", path.c_str(), r.message.c_str());
    return 1;
  }
  std::printf("%s\n", path.c_str());
  return 0;
}
