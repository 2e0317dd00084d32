// The deflated files of a zip inflated whole in memory: the very bytes, and
// nothing for any file it must leave to libarchive (stored, not found,
// another size, a bad checksum).

#include "drivers/ZipInflater.h"

#include <gtest/gtest.h>

#include <string>

#include "drivers/ArchiveFiles.h"
#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/SeededText.h"
#include "tests/support/TempDir.h"

using namespace orv;
using namespace orvtest;

namespace {

std::string text(size_t bytes) {
  SeededText rnd(3);
  std::string out;
  while (out.size() < bytes) rnd.appendLines(out, 20);
  return out;
}

}  // namespace

TEST(ZipInflater, InflatesDeflatedFilesAndLeavesTheRest) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip is not installed";
  TempDir dir;
  const std::string big = text(2 << 20), small = "x";
  FileSet files;
  files.put("BIG.TXT", big).put("ONE.TXT", small).put("EMPTY.DAT", "");
  const std::string zip = dir.file("P.ZIP");
  ASSERT_TRUE(Archiver::writePacket(files, ArchiveKind::Zip, zip).ok());

  ZipInflater inflater(zip);
  std::string out;
  EXPECT_TRUE(inflater.inflate("BIG.TXT", static_cast<long long>(big.size()), &out));
  EXPECT_TRUE(out == big);
  struct Case {
    const char* name;
    long long size;
    const char* why;
  } refused[] = {
      {"ONE.TXT", 1, "stored, not deflated"},
      {"EMPTY.DAT", 0, "stored, not deflated"},
      {"MISSING.TXT", 5, "not in the archive"},
      {"BIG.TXT", static_cast<long long>(big.size()) - 1, "another size than recorded"},
      {"big.txt", static_cast<long long>(big.size()), "names are compared as stored"},
  };
  for (const Case& c : refused) EXPECT_FALSE(inflater.inflate(c.name, c.size, &out)) << c.why;

  // A byte changed in the middle of the deflated data: the checksum (or
  // the stream) no longer holds, and libarchive then says it is damaged.
  std::string bytes = readWhole(zip);
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
  const std::string damaged = dir.file("D.ZIP");
  writeWhole(damaged, bytes);
  ZipInflater second(damaged);
  EXPECT_FALSE(second.inflate("BIG.TXT", static_cast<long long>(big.size()), &out));
  const std::string into = dir.makeDir("out");
  EXPECT_EQ(unpackArchive(damaged, true, into, 0), ArchiveResult::Damaged);

  ZipInflater notZip(dir.file("NOWHERE.ZIP"));
  EXPECT_FALSE(notZip.inflate("BIG.TXT", static_cast<long long>(big.size()), &out));
}
