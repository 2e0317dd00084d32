// Zip and lha packets unpacked by the reader itself (the default commands)
// give the very files the archivers give; zip packets it writes are read by
// unzip as those zip writes; an archive that lies about its sizes is stopped
// at the limit on both ways.

#include "drivers/ArchiveFiles.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "config/Config.h"
#include "core/FileUtil.h"
#include "drivers/Unpacker.h"
#include "mail/MailCore.h"
#include "platform/Files.h"
#include "tests/support/Archiver.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/SeededText.h"
#include "tests/support/SmallFilesystem.h"
#include "tests/support/TempDir.h"

using namespace orv;
using namespace orvtest;

namespace {

using std::string;

// The unpack commands that run the archivers although they do what the
// defaults do.
const char* const kConfiguredUnzip = "unzip -qq -o -j";
const char* const kConfiguredLhasa = "lhasa xifq";

// Every file of dir: its bytes and modification time.
struct Unpacked {
  std::map<string, string> bytes;
  std::map<string, std::time_t> times;
  bool operator==(const Unpacked& o) const { return bytes == o.bytes && times == o.times; }
};

Unpacked snapshot(const string& dir) {
  Unpacked u;
  for (const string& n : sortedNames(dir)) {
    u.bytes[n] = readWhole(dir + "/" + n);
    u.times[n] = fileTime(dir + "/" + n);
  }
  return u;
}

// Files no packet generator makes the same way twice: every byte value, an
// empty file, and one of several read blocks.
FileSet awkwardFiles() {
  FileSet files;
  string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  SeededText text(7);
  string big;
  while (big.size() < 3u << 20) text.appendLines(big, 50);
  files.put("ALLBYTES.BIN", all).put("EMPTY.DAT", "").put("BIG.TXT", big);
  return files;
}

// Compared file by file: a difference in a large file is not printed. With
// foldCase the names are compared ignoring letter case (lhasa writes the
// names of MS-DOS archives in small letters; the reader keeps them as
// stored and finds its files ignoring case anyway). Times before 1981, which
// the reader takes for none, need only both be such.
void expectSame(const Unpacked& a, const Unpacked& b, bool foldCase = false) {
  const std::time_t earliest = 347155200;  // 1981-01-01
  auto folded = [foldCase](const Unpacked& u) {
    Unpacked out;
    for (const auto& f : u.bytes) {
      string n = f.first;
      if (foldCase)
        for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      out.bytes[n] = f.second;
      out.times[n] = u.times.at(f.first);
    }
    return out;
  };
  const Unpacked x = folded(a), y = folded(b);
  std::vector<string> namesX, namesY;
  for (const auto& f : x.bytes) namesX.push_back(f.first);
  for (const auto& f : y.bytes) namesY.push_back(f.first);
  ASSERT_EQ(namesX, namesY);
  for (const string& n : namesX) {
    const string& p = x.bytes.at(n);
    const string& q = y.bytes.at(n);
    EXPECT_TRUE(p == q) << n << ": " << p.size() << " and " << q.size() << " bytes, differing";
    if (x.times.at(n) >= earliest || y.times.at(n) >= earliest) {
      EXPECT_EQ(x.times.at(n), y.times.at(n)) << n;
    }
  }
}

class ArchiveFiles : public ::testing::Test {
 protected:
  Unpacker& unpacker() { return home.core().unpacker(); }

  // Unpacks packet into downwork with the commands as they are now.
  Unpacked unpack(const string& packet, Status* status = nullptr) {
    unpacker().setMode(UnpackMode::Archive, ArchiveType::Unknown);
    Status s = unpacker().unpack(packet, home.downwork(), true);
    EXPECT_TRUE(s.ok() || status) << packet << ": " << s.message();
    if (status) *status = s;
    return snapshot(home.downwork());
  }
  void configure(bool configured) {
    home.options().set(SLOT_ZIP_UNCOMPRESS, configured ? kConfiguredUnzip : "unzip -j -o -qq");
    home.options().set(SLOT_LHA_UNCOMPRESS, configured ? kConfiguredLhasa : "lhasa -eifq");
  }

  CoreHome home;
};

TEST_F(ArchiveFiles, ThePacketsFilesAreThoseTheArchiversUnpack) {
  struct Case {
    string what;
    string packet;
  };
  std::vector<Case> cases;
  QwkPacket qwk;
  qwk.conference(0, "Main").conference(1, "General");
  qwk.letter(0, "SAM", "ALL", "Welcome", "Welcome to the board.");
  FileSet files = QwkPacketBuilder(qwk).files().merge(awkwardFiles());
  for (ArchiveKind kind : {ArchiveKind::Zip, ArchiveKind::Lha}) {
    if (!Archiver::available(kind)) {
      ADD_FAILURE() << Archiver::kindName(kind) << " archivers are not installed";
      continue;
    }
    const string packet = home.path(string("orvnd/down/BUILT.") + Archiver::kindName(kind));
    ToolResult made = Archiver::writePacket(files, kind, packet);
    ASSERT_TRUE(made.ok()) << made.message;
    cases.push_back({Archiver::kindName(kind), packet});
  }
  const string realdata = string(ORV_SOURCE_DIR) + "/../shared/realdata";
  if (platform::isDirectory(realdata)) {
    for (const char* name : {"TESTBBS.QWK", "VISION3.QWK", "VISION3.REP", "ENIGMA.QWK",
                             "ENIGMA-CP437.QWK", "V3TEST.QWK", "V3TEST.REP"})
      cases.push_back({name, realdata + "/" + name});
  } else {
    std::printf("No real packets in %s: only packets built here are compared.\n", realdata.c_str());
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    configure(false);
    Unpacked itself = unpack(c.packet);
    EXPECT_TRUE(unpacker().unpacksItself());
    configure(true);
    Unpacked archiver = unpack(c.packet);
    EXPECT_FALSE(unpacker().unpacksItself());
    EXPECT_FALSE(itself.bytes.empty());
    expectSame(itself, archiver, c.what == "lha");
  }
}

// A zip packet made by zip whose directory says a 2 MiB file holds 1000
// bytes: its size check passes, its data does not fit the limit.
string lyingZip(CoreHome& home) {
  const string packet = home.path("orvnd/down/LIES.ZIP");
  FileSet files;
  files.put("MESSAGES.DAT", string(2 << 20, ' '));
  EXPECT_TRUE(Archiver::writePacket(files, ArchiveKind::Zip, packet).ok());
  string bytes = readWhole(packet);
  auto patch = [&bytes](const char* signature, size_t sizeAt) {
    for (size_t at = bytes.find(signature, 0, 4); at != string::npos;
         at = bytes.find(signature, at + 4, 4)) {
      const unsigned char size[4] = {0xE8, 0x03, 0, 0};  // 1000
      bytes.replace(at + sizeAt, 4, reinterpret_cast<const char*>(size), 4);
    }
  };
  patch("PK\x03\x04", 22);
  patch("PK\x01\x02", 24);
  writeWhole(packet, bytes);
  return packet;
}

TEST_F(ArchiveFiles, AnArchiveThatLiesAboutItsSizesStopsAtTheLimit) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  const string packet = lyingZip(home);
  home.options().set(SLOT_UNPACK_LIMIT, "64K");
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured ? "configured command" : "default command");
    configure(configured);
    Status s;
    Unpacked u = unpack(packet, &s);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(u.bytes.empty());
  }
  // Within the limit it is a damaged archive, not a packet.
  home.options().set(SLOT_UNPACK_LIMIT, "1G");
  configure(false);
  Status s;
  EXPECT_TRUE(unpack(packet, &s).bytes.empty());
  EXPECT_EQ(s.text(), "Could not uncompress packet");
}

TEST_F(ArchiveFiles, AZipPacketWrittenHereReadsAsOneZipWrote) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  FileSet files = awkwardFiles();
  files.put("MYBBS.MSG", string(128 * 3, 'x')).put("-DASH.TXT", "a name like an option");
  ASSERT_TRUE(files.writeTo(home.upwork()));
  unpacker().setMode(UnpackMode::Archive, ArchiveType::Zip);
  struct {
    const char* what;
    const char* command;
    const char* name;
  } cases[] = {{"written here", "zip -j -q", "HERE.REP"}, {"by zip", "zip -q -j", "ZIP.REP"}};
  std::map<string, Unpacked> read;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    home.options().set(SLOT_ZIP_COMPRESS, c.command);
    EXPECT_EQ(unpacker().packsItself(), string(c.command) == "zip -j -q");
    const Unpacker::Packed packed =
        unpacker().addToPacket(home.replyDir(), c.name, home.upwork(), "*.*");
    ASSERT_TRUE(packed.status.ok());
    const string& packet = packed.packet;
    EXPECT_EQ(Unpacker::archiveType(packet), ArchiveType::Zip);
    string output;
    EXPECT_EQ(Archiver::run({"unzip", "-t", packet}, home.root(), &output), 0) << output;
    TempDir out;
    ToolResult r = Archiver::extract(packet, out.path());
    ASSERT_TRUE(r.ok()) << r.message;
    read[c.what] = snapshot(out.path());
  }
  expectSame(read["written here"], read["by zip"]);
  EXPECT_EQ(read["written here"].bytes.size(), 5u);
  // One file, and a new packet without an extension keeps its name.
  home.options().set(SLOT_ZIP_COMPRESS, "zip -j -q");
  const Unpacker::Packed packedOne =
      unpacker().addToPacket(home.replyDir(), "NOEXT", home.upwork(), "MYBBS.MSG");
  ASSERT_TRUE(packedOne.status.ok());
  const string& one = packedOne.packet;
  EXPECT_EQ(one, home.replyDir() + "/NOEXT");
  TempDir out;
  ASSERT_TRUE(Archiver::extract(one, out.path()).ok());
  EXPECT_EQ(sortedNames(out.path()), std::vector<string>{"MYBBS.MSG"});
  EXPECT_EQ(sortedNames(home.replyDir()), (std::vector<string>{"HERE.REP", "NOEXT", "ZIP.REP"}));
}

TEST_F(ArchiveFiles, AnEntryHoldingMoreThanItSaysStopsBeforeTheExtraBytes) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  // Says 1000 bytes, holds 2 MiB: no limit or free space is asked, yet
  // nothing past what it said is written.
  const string packet = lyingZip(home);
  EXPECT_EQ(unpackArchive(packet, true, home.downwork(), UnpackBounds{}), ArchiveResult::Damaged);
  for (const string& name : sortedNames(home.downwork()))
    EXPECT_LE(fileSize(joinPath(home.downwork(), name)), 1000) << name;
}

// Writes a zip of count empty files at path with libarchive.
void writeEmptyEntries(const string& path, long long count) {
  archive* a = archive_write_new();
  ASSERT_EQ(archive_write_set_format_zip(a), ARCHIVE_OK);
  ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
  archive_entry* e = archive_entry_new();
  for (long long i = 0; i < count; ++i) {
    archive_entry_clear(e);
    archive_entry_set_pathname(e, ("F" + std::to_string(i)).c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, 0);
    ASSERT_EQ(archive_write_header(a, e), ARCHIVE_OK);
  }
  archive_entry_free(e);
  archive_write_close(a);
  archive_write_free(a);
}

TEST_F(ArchiveFiles, APacketOfMoreFilesThanAPacketHasIsRefusedBeforeWriting) {
  const string many = home.path("orvnd/down/MANY.ZIP");
  writeEmptyEntries(many, Unpacker::kPacketFileLimit + 1);
  const string some = home.path("orvnd/down/SOME.ZIP");
  writeEmptyEntries(some, Unpacker::kPacketFileLimit);
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured ? "configured command" : "default command");
    configure(configured);
    Status s;
    unpack(many, &s);
    EXPECT_EQ(s.message(), "Packet has too many files to unpack (MANY.ZIP)");
    EXPECT_TRUE(sortedNames(home.downwork()).empty());
  }
  configure(false);
  Status s;
  unpack(some, &s);
  EXPECT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(sortedNames(home.downwork()).size(), static_cast<size_t>(Unpacker::kPacketFileLimit));
}

TEST_F(ArchiveFiles, ADiskThatFillsWhileWritingSaysSo) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  SmallFilesystem fs(home.downwork(), 64);
  if (!fs.mounted()) GTEST_SKIP() << "no small file system of our own can be mounted here";
  // 14 files of 4097 bytes list fewer bytes than the disk has free, but
  // each takes two of its 4 KiB blocks.
  FileSet files;
  for (int i = 0; i < 14; ++i) files.put("F" + std::to_string(i) + ".DAT", string(4097, 'x'));
  const string packet = home.path("orvnd/down/FULL.ZIP");
  ASSERT_TRUE(Archiver::writePacket(files, ArchiveKind::Zip, packet).ok());
  ASSERT_LT(14 * 4097, fs.freeBytes());
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured ? "configured command" : "default command");
    configure(configured);
    Status s;
    unpack(packet, &s);
    EXPECT_EQ(s.message(), "Not enough disk space to unpack packet (FULL.ZIP)");
    EXPECT_TRUE(sortedNames(home.downwork()).empty());
  }
}

}  // namespace
