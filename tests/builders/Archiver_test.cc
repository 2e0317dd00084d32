// Round trips of packets through the real archivers and unpackers.

#include "tests/support/Archiver.h"
#include "tests/support/TempDir.h"
#include "tests/support/FileChecks.h"

#include <gtest/gtest.h>

#include <strings.h>

using namespace orvtest;

namespace {

// Packs a set of awkward files with the installed archivers, unpacks the result and compares names
// and bytes. One FileSet serves all the archive kinds, and a kind whose tools are missing is noted
// and reported at the end. A second test checks that arguments reach a program unchanged and how
// failures are returned.
FileSet sampleFiles() {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  std::string big;
  // The product modulo 10007 gives varied digits, for example 2 * 7919 % 10007 = 5831, so the file
  // is long without being one repeated pattern.
  for (int i = 0; i < 20000; ++i) big += std::to_string(i * 7919 % 10007) + "\xE3";
  FileSet files;
  files.put("CONTROL.DAT", "Test BBS\r\n").put("MESSAGES.DAT", all + big).put("EMPTY.NDX", "");
  // The length is given because the data holds a zero byte, at which a plain literal would end
  // after one character.
  files.put("lower.xti", std::string("\x01\x00\x07\x01", 4));
  return files;
}

// Unpackers may change the letter case of DOS-style names; the reader looks
// names up ignoring case, so compare that way.
void expectSameFiles(const FileSet& files, const std::string& dir, const char* what) {
  std::vector<std::string> names = sortedNames(dir);
  // Equal counts together with the lookup of each name below show that no file was lost or added.
  ASSERT_EQ(names.size(), files.size()) << what;
  for (const std::string& name : names) {
    const std::string* bytes = files.find(name);
    ASSERT_NE(bytes, nullptr) << what << ": unexpected " << name;
    EXPECT_EQ(readWhole(dir + "/" + name), *bytes) << what << ": " << name;
  }
}

}  // namespace

TEST(Archiver, PacketsSurviveARoundTripThroughTheRealTools) {
  struct {
    ArchiveKind kind;
    const char* name;
  } cases[] = {{ArchiveKind::Zip, "MYBBS.QWK"}, {ArchiveKind::Zip, "NOEXT"},
               {ArchiveKind::Arj, "MYBBS.SU1"}, {ArchiveKind::Arj, "NOEXT"},
               {ArchiveKind::Lha, "MYBBS.QWK"}, {ArchiveKind::Lha, "NOEXT"},
               {ArchiveKind::Plain, "MYBBS"}};
  FileSet files = sampleFiles();
  std::vector<std::string> skipped;
  for (const auto& c : cases) {
    std::string what = std::string(Archiver::kindName(c.kind)) + " " + c.name;
    if (!Archiver::available(c.kind)) {
      skipped.push_back(what);
      continue;
    }
    TempDir dir;
    std::string packet = dir.file(c.name);
    // The old file makes the archiver replace a packet rather than add to it. A plain packet is
    // not an archive, so its name is cleared first.
    dir.write(c.name, "an old packet to be replaced");
    if (c.kind == ArchiveKind::Plain) removeAll(packet);
    ToolResult made = Archiver::writePacket(files, c.kind, packet);
    ASSERT_TRUE(made.ok()) << what << ": " << made.message;
    // The packet keeps exactly the name it was given, nothing is added.
    EXPECT_EQ(sortedNames(dir.path()), std::vector<std::string>{c.name}) << what;
    // The name can't decide the kind: MYBBS.QWK is used for both Zip and Lha, and NOEXT has no
    // extension.
    EXPECT_EQ(Archiver::detect(packet), c.kind) << what;
    // Made after the directory listing above, which would otherwise include it.
    std::string out = dir.makeDir("out");
    ToolResult back = Archiver::extract(packet, out);
    ASSERT_TRUE(back.ok()) << what << ": " << back.message;
    expectSameFiles(files, out, what.c_str());
  }
  if (!skipped.empty()) {
    std::string list;
    for (const std::string& s : skipped) list += " " + s;
    // Skipping after the loop lets the kinds that are installed be tested first.
    GTEST_SKIP() << "archivers not installed:" << list;
  }
}

TEST(Archiver, RunsArgumentsWithoutAShell) {
  TempDir dir;
  std::string output;
  // A shell would run the second command; as one argument it is only printed.
  EXPECT_EQ(Archiver::run({"echo", "a;touch X", "$(touch Y)"}, dir.path(), &output), 0);
  EXPECT_EQ(output, "a;touch X $(touch Y)\n");
  EXPECT_TRUE(sortedNames(dir.path()).empty());
  // 127 is the usual shell status for a command that was not found, kept here although no shell
  // runs.
  EXPECT_EQ(Archiver::run({"no-such-program-here"}, dir.path(), &output), 127);
  ToolResult r = Archiver::extract(dir.file("missing.qwk"), dir.path());
  EXPECT_FALSE(r.ok());
}
