// Packets that would unpack to more than the limit or the free space are
// refused before the archiver writes anything; a failed unpack leaves the
// work directory empty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Config.h"
#include "drivers/UnpackedSize.h"
#include "drivers/Unpacker.h"
#include "mail/MailCore.h"
#include "tests/support/Archiver.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/SmallFilesystem.h"

using namespace orv;

namespace {

using orvtest::ArchiveKind;
using orvtest::Archiver;
using std::string;

const ArchiveKind kKinds[] = {ArchiveKind::Zip, ArchiveKind::Arj, ArchiveKind::Lha};

// A packet of two files, 6000 and 3000 bytes once unpacked.
orvtest::FileSet twoFiles() {
  orvtest::FileSet files;
  files.put("a.dat", string(6000, 'a')).put("b.dat", string(3000, 'b'));
  return files;
}

class UnpackLimit : public ::testing::Test {
 protected:
  Unpacker& unpacker() { return home.core().unpacker(); }
  CoreHome home;
};

TEST_F(UnpackLimit, TheArchiveListsItsSizeAndTheLimitRefusesBeforeWriting) {
  struct {
    const char* limit;
    bool unpacks;
  } limits[] = {{"9000", true}, {"8999", false}, {"8K", false},  {"9K", true},
                {"1M", true},   {nullptr, true}, {"lots", true}, {"0", true}};
  for (ArchiveKind kind : kKinds) {
    SCOPED_TRACE(Archiver::kindName(kind));
    if (!Archiver::available(kind)) {
      ADD_FAILURE() << Archiver::kindName(kind) << " archivers are not installed";
      continue;
    }
    const string packet = home.path("orvnd/down/BIG.PKT");
    ASSERT_TRUE(Archiver::writePacket(twoFiles(), kind, packet).ok());
    EXPECT_EQ(unpackedSize(packet, Unpacker::archiveType(packet)), 9000);
    for (const auto& c : limits) {
      SCOPED_TRACE(c.limit ? c.limit : "unset");
      home.options().set(SLOT_UNPACK_LIMIT, c.limit);
      Status s = home.core().openPacket("BIG.PKT");
      if (c.unpacks) {
        // Not a packet the reader knows, but unpacked in full.
        EXPECT_EQ(s.text(), "Packet type not recognized");
        EXPECT_EQ(orvtest::sortedNames(home.downwork()), (std::vector<string>{"a.dat", "b.dat"}));
      } else {
        EXPECT_EQ(s.message(), "Packet too large to unpack (BIG.PKT)");
        EXPECT_EQ(orvtest::sortedNames(home.downwork()), std::vector<string>{});
      }
      home.core().close();
    }
  }
}

TEST_F(UnpackLimit, MoreThanTheFreeSpaceIsRefused) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are not installed";
  SmallFilesystem fs(home.downwork(), 8);
  if (!fs.mounted()) GTEST_SKIP() << "no small file system of our own can be mounted here";
  const string packet = home.path("orvnd/down/BIG.ZIP");
  ASSERT_TRUE(Archiver::writePacket(twoFiles(), ArchiveKind::Zip, packet).ok());
  Status s = home.core().openPacket("BIG.ZIP");
  EXPECT_EQ(s.message(), "Packet too large to unpack (BIG.ZIP)");
  EXPECT_EQ(orvtest::sortedNames(home.downwork()), std::vector<string>{});
}

TEST_F(UnpackLimit, AFailedUnpackLeavesNothingBehind) {
  // An unpack command that writes part of a file and fails, as a full disk
  // or a damaged archive makes it.
  const string script = home.path("half-unpack.sh");
  ASSERT_TRUE(orvtest::writeScript(script, "printf 'half' > PART.DAT\nexit 3\n"));
  home.options().set(SLOT_ZIP_UNCOMPRESS, script);
  home.put("orvnd/down/CUT.ZIP", string("PK\x03\x04", 4) + string(100, 'x'));
  Status s = home.core().openPacket("CUT.ZIP");
  EXPECT_EQ(s.message(), "Could not uncompress packet (CUT.ZIP)");
  EXPECT_EQ(orvtest::sortedNames(home.downwork()), std::vector<string>{});
}

TEST(UnpackedSize, ArjHeadersCutOrDamagedListNothing) {
  // The archive header, one file header of 20 stored bytes unpacking to
  // 700, and the end.
  auto header = [](int fileType, uint32_t packed, uint32_t original) {
    string h(30, '\0');
    h[0] = 30;
    h[6] = static_cast<char>(fileType);
    for (int i = 0; i < 4; ++i) {
      h[12 + i] = static_cast<char>((packed >> (8 * i)) & 0xFF);
      h[16 + i] = static_cast<char>((original >> (8 * i)) & 0xFF);
    }
    return string("\x60\xEA\x1E\x00", 4) + h + string(4, '\0') + string(2, '\0');
  };
  const string end("\x60\xEA\x00\x00", 4);
  const string archive = header(2, 0, 0) + header(0, 20, 700) + string(20, 'z') + end;
  EXPECT_EQ(arjUnpackedSize(archive), 700);
  EXPECT_EQ(arjUnpackedSize(header(2, 0, 0) + header(3, 0, 0) + end), 0);  // a directory
  EXPECT_EQ(arjUnpackedSize(archive.substr(0, archive.size() - 4)), std::nullopt);
  EXPECT_EQ(arjUnpackedSize(header(2, 0, 0) + header(0, 99, 700) + string(20, 'z') + end),
            std::nullopt);  // data past the end
  EXPECT_EQ(arjUnpackedSize("PK\x03\x04"), std::nullopt);
  EXPECT_EQ(arjUnpackedSize(""), std::nullopt);
}

}  // namespace
