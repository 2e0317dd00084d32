// Orvandel - fuzz/tools/mkfuzzseeds.cc
// Writes the seed corpora of the fuzz targets from the test builders:
// DIR/<target>/seed-N. Usage: mkfuzzseeds DIR

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

#include "fuzz/support/FuzzPackets.h"

using namespace fuzzpackets;

namespace {

bool write(const std::string& path, const std::string& data) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

// Writes seed v of target for every v that make gives a non-empty input.
bool seeds(const std::string& dir, const std::string& target,
           const std::function<std::string(int)>& make) {
  std::string sub = dir + "/" + target;
  ::mkdir(sub.c_str(), 0755);
  for (int v = 0;; ++v) {
    std::string data = make(v);
    if (data.empty()) return v > 0;
    if (!write(sub + "/seed-" + std::to_string(v), data)) return false;
  }
}

std::function<std::string(int)> fileSet(Files (*make)(int), unsigned switches) {
  return [make, switches](int v) {
    Files files = make(v / 2);
    if (files.empty()) return std::string();
    return fuzzinput::join(v % 2 ? switches : 0, files);
  };
}

std::function<std::string(int)> text(std::string (*make)(int)) { return make; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkfuzzseeds DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  ::mkdir(dir.c_str(), 0755);
  bool ok = seeds(dir, "qwk", fileSet(qwkPacket, 3)) &&
            seeds(dir, "bluewave", fileSet(blueWavePacket, 3)) &&
            seeds(dir, "hudson", fileSet(hudsonBase, 1)) &&
            seeds(dir, "mailbox", text(mailbox)) &&
            seeds(dir, "qwkreply",
                  [](int v) { return v > 1 ? "" : fuzzinput::join(0, qwkReplyPacket(v)); }) &&
            seeds(dir, "bluewavereply",
                  [](int v) { return v > 1 ? "" : fuzzinput::join(0, blueWaveReplyPacket(v)); }) &&
            seeds(dir, "status", text(statusFile)) &&
            seeds(dir, "demoreply", text(demoReplyFile)) &&
            seeds(dir, "coll", text(infoFile)) && seeds(dir, "rc", text(rcFile)) &&
            seeds(dir, "userfiles",
                  [](int v) { return v > 0 ? "" : fuzzinput::join(0, userFiles(0)); }) &&
            seeds(dir, "ansi", [](int v) { return v > 0 ? "" : "\x05" + ansiText(0); }) &&
            seeds(dir, "layout", [](int v) {
              return v > 1 ? "" : std::string(v ? "\x25" : "\x00", 1) + "\x4e" + letterText(0);
            });
  if (!ok) {
    std::fprintf(stderr, "mkfuzzseeds: could not write the seeds in %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
