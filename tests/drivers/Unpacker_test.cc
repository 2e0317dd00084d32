// The Unpacker: archive types, the collection container and the
// information files of reply packets.

#include "drivers/Unpacker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "config/Config.h"
#include "core/FileUtil.h"
#include "mail/MailCore.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "tests/support/CoreHome.h"

using namespace orv;

namespace {

using std::string;
using namespace std::string_literals;

// Runs the Unpacker against real files in a home of its own. GoogleTest builds a new fixture for
// each test, so a mode, an option or a file left by one test never reaches the next. Tests put
// files into the home, choose a mode where the call depends on one, make the call, and then
// compare directory listings and exact bytes.
class UnpackerTest : public ::testing::Test {
 protected:
  Unpacker& unpacker() { return home.core().unpacker(); }
  Options& config() { return home.options(); }
  // Sorted, because a directory gives its entries in no fixed order and the tests compare with
  // literal lists. The result of listDirectory is not looked at, so an empty list alone does not
  // show that the directory exists.
  std::vector<string> names(const string& dir) {
    std::vector<string> n;
    platform::listDirectory(dir, &n);
    std::sort(n.begin(), n.end());
    return n;
  }

  // Owns the core and its directories; the references given out by unpacker() and config() must
  // not outlive it.
  CoreHome home;
};

TEST_F(UnpackerTest, ArchiveTypeFromTheFirstBytes) {
  struct {
    // Built with an explicit length where the bytes hold a zero, which would otherwise end the
    // string early: the Arj sample would shrink from 4 bytes to 3.
    string bytes;
    ArchiveType type;
  } cases[] = {
      {string("PK\x03\x04rest", 8), ArchiveType::Zip},
      {string("PK\x05\x06rest", 8), ArchiveType::Unknown},
      {string("\x60\xEA\x28\x00", 4), ArchiveType::Arj},
      {string("\x27\x00-lh5-", 7), ArchiveType::Lha},
      {string("\x27\x00-lz4-", 7), ArchiveType::Lha},
      {string("\x27\x00-lx5-", 7), ArchiveType::Unknown},
      {"P", ArchiveType::Unknown},
      {"", ArchiveType::Unknown},
  };
  // For Lha the two leading bytes do not decide; the method text from the third byte on does.
  // "-lh5-" and "-lz4-" pass, "-lx5-" does not.
  for (const auto& c : cases) {
    string path = home.put("sample", c.bytes);
    EXPECT_EQ(Unpacker::archiveType(path), c.type) << testing::PrintToString(c.bytes);
  }
  // A file that cannot be read gives Unknown, the same answer as unknown contents.
  EXPECT_EQ(Unpacker::archiveType(home.path("missing")), ArchiveType::Unknown);
}

TEST_F(UnpackerTest, ModesOtherThanArchiveAndPlainDoNotUnpack) {
  string source = home.put("orvnd/down/PLAIN.PKT", "content");
  // No mode has been set yet, and in that state unpack refuses even a readable file.
  EXPECT_FALSE(unpacker().unpack(source, home.downwork(), true).ok());
  // The number 9 must come back as Unknown instead of being cast to a type that does not exist.
  unpacker().setMode(UnpackMode::Plain,
                     Unpacker::archiveTypeOf(9));  // a type no information file should hold
  EXPECT_EQ(unpacker().currentType(), ArchiveType::Unknown);
  // Plain mode copies the file under its own name and does not need an archive type, so Unknown
  // does no harm here.
  EXPECT_TRUE(unpacker().unpack(source, home.downwork(), true).ok());
  EXPECT_EQ(home.read("work/downwork/PLAIN.PKT"), "content");
  // An archive type without a command fails.
  unpacker().setMode(UnpackMode::Archive, ArchiveType::Unknown);
  EXPECT_FALSE(unpacker().unpack(source, home.downwork(), true).ok());
}

TEST_F(UnpackerTest, CollectionRoundTrip) {
  string src = home.path("work/infwork");
  home.put("work/infwork/control.dat", "CONTROL\r\n");
  home.put("work/infwork/empty", "");
  // The four bytes "HEAD" stand for whatever precedes a collection. writeCollection must append to
  // the file and not replace it.
  string target = home.put("target.inf", "HEAD");
  ASSERT_TRUE(unpacker().writeCollection(src, target));
  string bytes = home.read("target.inf");
  // Four bytes of "HEAD" and the six of "COLL2:", where 2 is the number of files.
  EXPECT_EQ(bytes.substr(0, 10), "HEADCOLL2:");
  // Searched for, not expected at a fixed place, so the order of the files stays open. The literal
  // is split after \0 because "\00" would be read as one octal escape. Length: 5 for the name, 1
  // zero byte, 2 for "0:".
  EXPECT_NE(bytes.find(string("empty\0"
                              "0:",
                              8)),
            string::npos);
  // An entry is the name, a zero byte, the size in decimal, a colon and the content: 11 + 1 + 2 +
  // 9 = 23 bytes.
  EXPECT_NE(bytes.find(string("control.dat\0"
                              "9:CONTROL\r\n",
                              23)),
            string::npos);

  // Offset 4 skips "HEAD"; reading has to start exactly at "COLL".
  ASSERT_TRUE(unpacker().readCollection(target, 4, home.downwork()));
  EXPECT_EQ(names(home.downwork()), (std::vector<string>{"control.dat", "empty"}));
  EXPECT_EQ(home.read("work/downwork/control.dat"), "CONTROL\r\n");
  // A file without content must still be created, not skipped.
  EXPECT_EQ(fileSize(home.path("work/downwork/empty")), 0);
}

TEST_F(UnpackerTest, ReadingContainers) {
  struct {
    const char* what;
    // Nothing separates a content from the next name; only the size tells where it ends. In "1:xb"
    // the single byte x is content and b already begins the next name.
    string container;
    bool ok;
    std::vector<string> files;  // what is left in the target
  } cases[] = {
      {"no files", "COLL0:", true, {}},
      {"empty file",
       "COLL1:a\0"
       "0:"s,
       true,
       {"a"}},
      {"two files",
       "COLL2:a\0"
       "1:xb\0"
       "2:yz"s,
       true,
       {"a", "b"}},
      {"slash in a name",
       "COLL2:a\0"
       "1:x../b\0"
       "1:y"s,
       false,
       {"a"}},
      {"backslash",
       "COLL1:x\\y\0"
       "1:y"s,
       false,
       {}},
      {"colon",
       "COLL1:c:y\0"
       "1:y"s,
       false,
       {}},
      {"empty name",
       "COLL1:\0"
       "1:y"s,
       false,
       {}},
      {"dot dot",
       "COLL1:..\0"
       "1:y"s,
       false,
       {}},
      {"short content",
       "COLL2:a\0"
       "1:xb\0"
       "5:yz"s,
       false,
       {"a"}},
      {"count larger than the files",
       "COLL3:a\0"
       "1:x"s,
       false,
       {"a"}},
      {"no header", "CALL1:", false, {}},
      {"empty", "", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Left in the target before each case. It is in no expected list, so reading must empty the
    // target first, even when the container turns out to have no header.
    home.put("work/downwork/stale", "old");
    string path = home.put("c.inf", c.container);
    EXPECT_EQ(unpacker().readCollection(path, 0, home.downwork()), c.ok);
    // A refused container keeps the files read before the bad entry; the bad entry itself leaves
    // nothing behind, not even a partly filled file.
    EXPECT_EQ(names(home.downwork()), c.files);
  }
  EXPECT_FALSE(platform::isRegularEntry(home.path("b")));
  EXPECT_FALSE(unpacker().readCollection(home.path("missing"), 0, home.downwork()));
  string path = home.put("c.inf", "COLL0:");
  // The container is 6 bytes long, so offset 7 lies past its end.
  EXPECT_FALSE(unpacker().readCollection(path, 7, home.downwork()));
}

TEST_F(UnpackerTest, InformationFileOfAReplyPacket) {
  // The mode and type set here go into the header and are read back below with infoMode and
  // infoArchiveType.
  unpacker().setMode(UnpackMode::Archive, ArchiveType::Arj);
  home.put("work/infwork/control.dat", "data");
  unpacker().recordPacket(1000000000, "MYBBS.REP", "My Test BBS");
  // recordPacket empties infwork once its files are in the collection.
  EXPECT_TRUE(names(home.infwork()).empty());
  EXPECT_EQ(Unpacker::infoNameFor("MYBBS.REP"), "MYBBS.inf");
  // The name is cut to 8 characters and loses everything from the first dot, here both extensions.
  EXPECT_EQ(Unpacker::infoNameFor("LONGBBSNAME.qwk.rep"), "LONGBBSN.inf");
  string bytes = home.read("orvnd/inf/MYBBS.inf");
  // Must stop the test when it fails, because substr throws for a start past the end.
  ASSERT_GE(bytes.size(), 256u);
  EXPECT_EQ(bytes.substr(0, 8), string("ovinf\x02\x01\x01", 8));
  EXPECT_EQ(bytes.substr(8, 4), string("REP\0", 4));
  EXPECT_EQ(bytes.substr(12, 12), string("My Test BBS\0", 12));
  EXPECT_EQ(bytes.substr(76, 180), string(180, '\0'));
  // The collection starts right after the 256 header bytes, which is also the offset infoOffset
  // reports.
  EXPECT_EQ(bytes.substr(256), string("COLL1:control.dat\0"
                                      "4:data",
                                      24));
  // The packet's time is kept as the time of the file itself.
  EXPECT_EQ(fileTime(home.path("orvnd/inf/MYBBS.inf")), 1000000000);

  EXPECT_TRUE(unpacker().isInfoFile("MYBBS.inf"));
  EXPECT_EQ(unpacker().infoOffset("MYBBS.inf"), 256);
  EXPECT_EQ(unpacker().infoBbsName("MYBBS.inf"), "My Test BBS");
  EXPECT_EQ(unpacker().infoReplyExtension("MYBBS.inf"), "REP");
  EXPECT_EQ(unpacker().infoMode("MYBBS.inf"), UnpackMode::Archive);
  EXPECT_EQ(unpacker().infoArchiveType("MYBBS.inf"), ArchiveType::Arj);
  EXPECT_EQ(unpacker().infoTime("MYBBS.inf"), std::optional<std::time_t>(1000000000));

  // Not information files.
  home.put("orvnd/inf/OTHER.inf", "ovinx");
  home.put("orvnd/inf/notes.txt", "ovinf");
  home.put("orvnd/inf/.inf", "ovinf");
  // In turn: wrong opening bytes, wrong ending, nothing before the ending, no such file, and a
  // path that does lead to a valid file but is not a bare name.
  for (const char* name : {"OTHER.inf", "notes.txt", ".inf", "MISSING.inf", "../inf/MYBBS.inf"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(unpacker().isInfoFile(name));
    // 0 means "not an information file"; a real one has its collection at 256.
    EXPECT_EQ(unpacker().infoOffset(name), 0);
    EXPECT_EQ(unpacker().infoBbsName(name), "");
    EXPECT_FALSE(unpacker().infoTime(name));
    EXPECT_FALSE(unpacker().removeInfo(name));
  }
  EXPECT_TRUE(platform::isRegularEntry(home.path("orvnd/inf/OTHER.inf")));
  EXPECT_TRUE(unpacker().isInfoFile("MYBBS.INF"));  // the ending in any case

  EXPECT_TRUE(unpacker().removeInfo("MYBBS.inf"));
  EXPECT_FALSE(platform::isRegularEntry(home.path("orvnd/inf/MYBBS.inf")));
  EXPECT_FALSE(unpacker().isInfoFile("MYBBS.inf"));
}

TEST_F(UnpackerTest, RecordPacketRenewsOnlyForALaterTime) {
  unpacker().setMode(UnpackMode::Archive, ArchiveType::Zip);
  home.put("work/infwork/control.dat", "first");
  unpacker().recordPacket(1000000000, "MYBBS.rep", "BBS");
  string first = home.read("orvnd/inf/MYBBS.inf");

  // Same time: unchanged, and infwork is emptied all the same.
  home.put("work/infwork/control.dat", "second");
  unpacker().recordPacket(1000000000, "MYBBS.rep", "BBS");
  EXPECT_EQ(home.read("orvnd/inf/MYBBS.inf"), first);
  EXPECT_TRUE(names(home.infwork()).empty());
  EXPECT_EQ(fileTime(home.path("orvnd/inf/MYBBS.inf")), 1000000000);

  // A later time rebuilds it; a file saved under another letter case is the
  // same file.
  ASSERT_TRUE(
      platform::renameFile(home.path("orvnd/inf/MYBBS.inf"), home.path("orvnd/inf/MYBBS.INF")));
  home.put("work/infwork/control.dat", "third");
  unpacker().recordPacket(1000000100, "MYBBS.rep", "BBS");
  // Still one file: the existing one is found in spite of its letter case and rewritten under the
  // name it has.
  EXPECT_EQ(names(home.infDir()), std::vector<string>{"MYBBS.INF"});
  string renewed = home.read("orvnd/inf/MYBBS.INF");
  EXPECT_EQ(renewed.substr(256), string("COLL1:control.dat\0"
                                        "5:third",
                                        25));
  EXPECT_EQ(unpacker().infoReplyExtension("MYBBS.INF"), "rep");
  EXPECT_EQ(fileTime(home.path("orvnd/inf/MYBBS.INF")), 1000000100);
}

TEST_F(UnpackerTest, RecordPacketWithoutItsWorkDirectoryOrWhileTheHomeIsSharedRecordsNothing) {
  config().infwork = home.path("gone");
  unpacker().recordPacket(std::nullopt, "demo.drp", "");
  EXPECT_EQ(names(home.infDir()), std::vector<string>{});
  // Put back, so that in the second half only keepRecords can stop the recording.
  config().infwork = home.infwork();
  home.put("work/infwork/demo.pkt", "");
  unpacker().keepRecords(false);
  unpacker().recordPacket(std::nullopt, "demo.drp", "");
  EXPECT_EQ(names(home.infDir()), std::vector<string>{});
  // The work files are removed even though nothing was recorded.
  EXPECT_EQ(names(home.infwork()), std::vector<string>{});
}

TEST_F(UnpackerTest, PlainModeAddToPacketCopiesTheFile) {
  unpacker().setMode(UnpackMode::Plain, ArchiveType::Unknown);
  home.put("orvnd/up/DEMO.DRP", "old");
  home.put("work/upwork/demo.drp", "new");
  Unpacker::Packed packed =
      unpacker().addToPacket(home.replyDir(), "demo.drp", home.upwork(), "*.*");
  string packet = packed.packet;
  EXPECT_EQ(packet, home.path("orvnd/up/DEMO.DRP"));
  EXPECT_EQ(home.read("orvnd/up/DEMO.DRP"), "new");
  // The old packet was overwritten under its existing spelling; no second "demo.drp" appears
  // beside it.
  EXPECT_EQ(names(home.replyDir()), std::vector<string>{"DEMO.DRP"});
  EXPECT_TRUE(packed.status.ok());

  // A packet name made from packet data cannot leave the directory.
  packet = unpacker().addToPacket(home.replyDir(), "../EVIL.REP", home.upwork(), "demo.drp").packet;
  EXPECT_EQ(splitPath(packet, false), home.replyDir());
  EXPECT_FALSE(platform::isRegularEntry(home.path("orvnd/EVIL.REP")));
  // DEMO.DRP and the packet just made, which got a name inside the directory.
  EXPECT_EQ(names(home.replyDir()).size(), 2u);
}

TEST_F(UnpackerTest, UnpackLeavesOnlyRegularFiles) {
  unpacker().setMode(UnpackMode::Plain, ArchiveType::Unknown);
  string source = home.put("orvnd/down/PKT", "x");
  // What a previous archive may have left: a link, a directory, a dot file.
  ASSERT_EQ(::symlink(home.path("outside").c_str(), home.path("work/downwork/old.lnk").c_str()), 0);
  // Nested, so that clearing the target has to go down into directories, including those starting
  // with a dot.
  home.makeDir("work/downwork/.hidden/sub");
  home.put("work/downwork/.dotfile", "x");
  EXPECT_TRUE(unpacker().unpack(source, home.downwork(), true).ok());
  EXPECT_EQ(names(home.downwork()), std::vector<string>{"PKT"});
}

}  // namespace
