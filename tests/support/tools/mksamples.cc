// Orvandel - tests/support/tools/mksamples.cc
// Writes the sample packets into samples/ (or the directory given as the
// only argument) from the descriptions in tests/support/Samples.cc.

#include "tests/support/Archiver.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/FileChecks.h"
#include "tests/support/HudsonBase.h"
#include "tests/support/Mbox.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/Samples.h"

#include <cstdio>
#include <string>

using namespace orvtest;

namespace {

bool write(const FileSet& files, const std::string& path) {
  ToolResult r = Archiver::writePacket(files, ArchiveKind::Zip, path);
  if (!r.ok()) {
    std::fprintf(stderr, "mksamples: %s: %s\n", path.c_str(), r.message.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

// Writes the files of a message base into dir, made when it is missing.
bool writeFiles(const FileSet& files, const std::string& dir) {
  std::string error;
  makeDirs(dir);
  if (!files.writeTo(dir, &error)) {
    std::fprintf(stderr, "mksamples: %s: %s\n", dir.c_str(), error.c_str());
    return false;
  }
  std::printf("%s/\n", dir.c_str());
  return true;
}

bool writeMailbox(const std::string& text, const std::string& path) {
  makeDirs(path.substr(0, path.rfind('/')));
  if (!writeWhole(path, text)) {
    std::fprintf(stderr, "mksamples: %s: cannot write\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ORV_SOURCE_DIR "/samples";
  QwkPacket qwk = sampleQwkPacket();
  BlueWavePacket blueWave = sampleBlueWavePacket();
  bool ok = write(QwkPacketBuilder(qwk).files(), dir + "/" + kSampleQwkName);
  ok = write(BlueWavePacketBuilder(blueWave).files(), dir + "/" + kSampleBlueWaveName) && ok;
  ok = writeFiles(HudsonBaseBuilder(sampleHudsonBase()).files(), dir + "/" + kSampleHudsonDir) &&
       ok;
  Mbox box = sampleMbox();
  ok = writeMailbox(MboxBuilder(box).text(), dir + "/" + kSampleMboxPath) && ok;
  return ok ? 0 : 1;
}
