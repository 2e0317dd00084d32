// Orvandel - fuzz/tools/mkfuzzseeds.cc
// Writes the seed corpora of the fuzz targets from the test builders:
// DIR/<target>/seed-N. With REALDATA (a directory of packets and mailboxes
// written by other programs), its QWK packets, QWK reply packets and
// mailboxes become seeds too (DIR/<target>/real-NAME, the packets also as
// archives of the archive target); they stay outside the
// project. Usage: mkfuzzseeds DIR [REALDATA]

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

#include "fuzz/support/FuzzPackets.h"
#include "platform/Files.h"
#include "tests/support/Archiver.h"
#include "tests/support/TempDir.h"

using namespace orv;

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

std::string readFile(const std::string& path) {
  std::string data;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return data;
  char buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, got);
  std::fclose(f);
  return data;
}

bool endsWith(const std::string& s, const char* tail) {
  std::string t = tail;
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The files an archive unpacks to, in the fuzz input form; empty when it
// cannot be unpacked.
std::string unpacked(const std::string& archive) {
  std::string dir = platform::makeTempDirectory("").value_or("");
  if (dir.empty()) return "";
  std::string out;
  if (orvtest::Archiver::extract(archive, dir).ok()) {
    std::vector<std::string> names;
    platform::listDirectory(dir, &names);
    Files files;
    for (const std::string& n : names) files.push_back({n, readFile(dir + "/" + n)});
    if (!files.empty()) out = fuzzinput::join(0, files);
  }
  std::vector<std::string> names;
  platform::listDirectory(dir, &names);
  for (const std::string& n : names) platform::removeFile(dir + "/" + n);
  platform::removeDirectory(dir);
  return out;
}

// Seed v of the archive target: the first QWK packet zipped, then the same
// packed with lha, by the real archivers; empty after them (or when an
// archiver is missing).
std::string archiveSeed(int v) {
  const orvtest::ArchiveKind kinds[] = {orvtest::ArchiveKind::Zip, orvtest::ArchiveKind::Lha};
  if (v < 0 || v >= 2 || !orvtest::Archiver::available(kinds[v])) return "";
  orvtest::FileSet files;
  for (const fuzzinput::File& f : qwkPacket(0)) files.put(f.name, f.data);
  TempDir dir;
  const std::string packet = dir.file("SEED.PKT");
  if (!orvtest::Archiver::writePacket(files, kinds[v], packet).ok()) return "";
  return readFile(packet);
}

// Seeds from the packets of realdata (none when it is absent).
bool realSeeds(const std::string& dir, const std::string& realdata) {
  std::vector<std::string> names;
  if (!platform::listDirectory(realdata, &names)) return true;
  for (const std::string& n : names) {
    std::string path = realdata + "/" + n;
    std::string target, data;
    if (endsWith(n, ".QWK") || endsWith(n, ".qwk")) {
      target = "qwk";
      data = unpacked(path);
    } else if (endsWith(n, ".REP") || endsWith(n, ".rep")) {
      target = "qwkreply";
      data = unpacked(path);
    } else if (endsWith(n, ".mbox")) {
      target = "mailbox";
      data = readFile(path);
    }
    if (target.empty() || data.empty()) continue;
    if (!write(dir + "/" + target + "/real-" + n, data)) return false;
    // The packet itself for the in-process unpacking.
    if (target != "mailbox" && !write(dir + "/archive/real-" + n, readFile(path))) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: mkfuzzseeds DIR [REALDATA]\n");
    return 2;
  }
  std::string dir = argv[1];
  ::mkdir(dir.c_str(), 0755);
  bool ok =
      seeds(dir, "qwk", fileSet(qwkPacket, 3)) &&
      seeds(dir, "bluewave", fileSet(blueWavePacket, 3)) &&
      seeds(dir, "hudson", fileSet(hudsonBase, 1)) && seeds(dir, "jam", fileSet(jamBase, 1)) &&
      seeds(dir, "mailbox", text(mailbox)) &&
      seeds(dir, "qwkreply",
            [](int v) { return v > 1 ? "" : fuzzinput::join(0, qwkReplyPacket(v)); }) &&
      seeds(dir, "bluewavereply",
            [](int v) { return v > 1 ? "" : fuzzinput::join(0, blueWaveReplyPacket(v)); }) &&
      seeds(dir, "status", text(statusFile)) && seeds(dir, "demoreply", text(demoReplyFile)) &&
      seeds(dir, "coll", text(infoFile)) && seeds(dir, "rc", text(rcFile)) &&
      seeds(dir, "userfiles",
            [](int v) { return v > 0 ? "" : fuzzinput::join(0, userFiles(0)); }) &&
      seeds(dir, "ansi", [](int v) { return v > 0 ? "" : "\x05" + ansiText(0); }) &&
      seeds(dir, "layout",
            [](int v) {
              // The third seed is UTF-8 on a terminal that shows it.
              if (v == 2)
                return std::string("\x60\xce") +
                       "Gr\xC3\xBC\xC3\x9F"
                       "e aus \xE6\x9D\xB1\xE4\xBA\xAC " +
                       "e\xCC\x81 \xF0\x9F\x98\x80\n> quoted\n\t\xE2\x9C\x93\n... tag\n";
              return v > 1 ? "" : std::string(v ? "\x25" : "\x00", 1) + "\x4e" + letterText(0);
            }) &&
      seeds(dir, "rescue", [](int v) { return v > 0 ? "" : rescueList(); }) &&
      seeds(dir, "arjsize", [](int v) { return v > 0 ? "" : arjHeaders(); }) &&
      (seeds(dir, "archive", archiveSeed) || archiveSeed(0).empty());
  if (ok && argc == 3) ok = realSeeds(dir, argv[2]);
  if (!ok) {
    std::fprintf(stderr, "mkfuzzseeds: could not write the seeds in %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
