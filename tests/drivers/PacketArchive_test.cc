// Packets on the real archivers: unpacking, putting the status file back
// with the packet's time stamp kept, reply packets reopened through their
// information file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/Config.h"
#include "core/FileUtil.h"
#include "drivers/DriverSet.h"
#include "drivers/Unpacker.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"

using namespace orv;

namespace {

using std::string;

// Runs packets through the whole core with real archive programs: a packet is built, opened,
// changed and saved, then opened again to see what was kept. The fixture makes the packets with a
// fixed old time stamp, so a save that fails to put the time back shows up at once. The tests
// cover status files going back into packets, read-only packets, a reader killed while packing,
// reopened reply packets, links and failures to open. Those on RealPacket use packets from a
// directory of real data and are skipped where it is absent.
const std::time_t kPacketTime = 1300000000;

struct Kind {
  const char* name;       // for messages
  const char* packer;     // command that makes the archive
  const char* extension;  // what the packer wants the archive to be called
  ArchiveType type;
};

const Kind kZip = {"zip", "zip -j -q", ".zip", ArchiveType::Zip};
const Kind kArj = {"arj", "arj a -e -y", ".arj", ArchiveType::Arj};
const Kind kLha = {"lha", "jlha a", ".lzh", ArchiveType::Lha};

// Looks for an executable program in each directory of PATH. With "/usr/bin:/bin" the first round
// ends at 8 and tries /usr/bin, the second runs from 9 to 13 and tries /bin, and start is then 14,
// past the size of 13, which ends the loop.
bool installed(const char* program) {
  const char* path = std::getenv("PATH");
  string dirs = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == string::npos) end = dirs.size();
    string file = dirs.substr(start, end - start) + "/" + program;
    if (::access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The packing and the unpacking program are both needed. For zip and lha these are two programs,
// while arj does both.
bool available(const Kind& k) {
  if (k.type == ArchiveType::Zip) return installed("zip") && installed("unzip");
  if (k.type == ArchiveType::Arj) return installed("arj");
  return installed("jlha") && installed("lhasa");
}

// Sorted by byte value, capitals before small letters, so lists compared with the result must be
// in that order.
std::vector<string> names(const string& dir) {
  std::vector<string> n;
  platform::listDirectory(dir, &n);
  std::sort(n.begin(), n.end());
  return n;
}

class PacketArchive : public ::testing::Test {
 protected:
  // Packs the files of "src/" (made fresh from files) into orvnd/down/name.
  void makePacket(const Kind& k, const string& name,
                  const std::vector<std::pair<string, string>>& files) {
    string src = home.path("src");
    // An archive or file left from an earlier call must not get into the new packet.
    platform::removeTree(src);
    home.makeDir("src");
    // The packer works on a name with the extension it wants. The archive gets its packet name
    // only by the rename below, which is how a packet without an extension, such as DEMOPKT, can
    // be made. Running in src keeps directories out of the names given to the packer.
    std::vector<string> args = {home.path("src/archive") + k.extension};
    for (const auto& f : files) {
      home.put("src/" + f.first, f.second);
      args.push_back(f.first);
    }
    ASSERT_EQ(platform::runCommandLine(platform::CommandLine::program(k.packer, args, src)), 0);
    ASSERT_TRUE(platform::renameFile(args[0], home.path("orvnd/down/" + name)));
    // Set last, since packing gives the archive the current time. A failed ASSERT in this helper
    // ends only the helper; the calling test goes on.
    ASSERT_TRUE(setFileTime(home.path("orvnd/down/" + name), kPacketTime));
  }
  // The area must be selected before openLetters, which is not told which one to open. The
  // reference is to the letters the core holds at that moment, so tests call this again after each
  // reopening.
  LetterSet& openArea(int area) {
    home.core().areas()->select(area);
    home.core().areas()->openLetters();
    return *home.core().letters();
  }
  void closeService() {
    home.core().setLetters(nullptr);
    home.core().close();
  }

  CoreHome home;
};

TEST_F(PacketArchive, StatusGoesBackIntoThePacketWhichKeepsItsTime) {
  // Each archiver gets a packet with its usual extension and one with none, as a packer may add an
  // extension by itself and leave the result beside the packet.
  struct {
    const Kind* kind;
    const char* packet;
  } cases[] = {{&kZip, "DEMO.ZIP"}, {&kZip, "DEMOPKT"},  {&kArj, "DEMO.ARJ"},
               {&kArj, "DEMOPKT"},  {&kLha, "DEMO.LZH"}, {&kLha, "DEMOPKT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(string(c.kind->name) + " " + c.packet);
    if (!available(*c.kind)) {
      ADD_FAILURE() << c.kind->name << " archivers are not installed";
      continue;
    }
    makePacket(*c.kind, c.packet, {{"demo.pkt", ""}});

    ASSERT_TRUE(home.core().openPacket(c.packet).ok());
    EXPECT_EQ(home.core().kind(), ServiceKind::Packet);
    EXPECT_EQ(home.core().packetTime(), kPacketTime);
    EXPECT_EQ(home.core().unpacker().currentType(), c.kind->type);
    EXPECT_STREQ(home.core().drivers()->formatName(), "Demo");
    LetterSet& letters = openArea(1);
    letters.select(3);
    letters.setStatus(0x0107);
    ASSERT_TRUE(home.core().saveLastread().ok());
    EXPECT_EQ(fileTime(home.path("orvnd/down/") + c.packet), kPacketTime);
    // Nothing else appears beside the packet (no NAME.zip, no NAME.bak).
    EXPECT_EQ(names(home.packetDir()), std::vector<string>{c.packet});
    closeService();

    ASSERT_TRUE(home.core().openPacket(c.packet).ok());
    EXPECT_TRUE(platform::isRegularEntry(home.downwork() + "/demo.xti"));
    LetterSet& again = openArea(1);
    again.select(3);
    // Letter 3 was set to 0x0107 and comes back as 0x0F07, so the low byte returns as set while
    // the high byte gains bits. Letter 0, which was not touched, reads 0x0004.
    EXPECT_EQ(again.status(), 0x0F07u);
    again.select(0);
    EXPECT_EQ(again.status(), 0x0004u);
    closeService();
    // The next case expects its own packet to be the only file in the directory.
    platform::removeFile(home.path("orvnd/down/") + c.packet);
  }
}

TEST_F(PacketArchive, AReadOnlyPacketKeepsItsStatusInTheReadersOwnFile) {
  if (!available(kZip)) GTEST_SKIP() << "zip and unzip are not installed";
  makePacket(kZip, "DEMO.ZIP", {{"demo.pkt", ""}});
  const string packet = home.path("orvnd/down/DEMO.ZIP");
  ASSERT_EQ(::chmod(packet.c_str(), 0444), 0);
  const string before = orvtest::readWhole(packet);
  ASSERT_TRUE(home.core().openPacket("DEMO.ZIP").ok());
  LetterSet& letters = openArea(1);
  letters.select(3);
  letters.setStatus(0x0107);
  const Status saved = home.core().saveLastread();
  // The save is reported as refused although the status is kept: the notice says so, and the
  // reopening below reads it back.
  EXPECT_EQ(saved.kind(), Status::Kind::Refused);
  EXPECT_EQ(saved.text(), MailCore::kKeptStatusNotice);
  EXPECT_EQ(saved.file(), "DEMO.ZIP");
  closeService();
  EXPECT_EQ(orvtest::readWhole(packet), before) << "the packet is left as it was";
  EXPECT_EQ(fileTime(packet), kPacketTime);
  EXPECT_EQ(names(home.infDir()).size(), 2u) << "the reply information and the status";

  // The next open takes the status from there.
  ASSERT_TRUE(home.core().openPacket("DEMO.ZIP").ok());
  LetterSet& again = openArea(1);
  again.select(3);
  EXPECT_EQ(again.status(), 0x0F07u);
  closeService();
  // Once the packet can be written again, the status goes back into it and
  // the reader's own file goes.
  ASSERT_EQ(::chmod(packet.c_str(), 0644), 0);
  ASSERT_TRUE(home.core().openPacket("DEMO.ZIP").ok());
  // A changed status gives the save something to write, now that the packet accepts it. Afterwards
  // no .xti file may be left in the information directory.
  openArea(1).select(0);
  home.core().letters()->setStatus(0x0001);
  EXPECT_TRUE(home.core().saveLastread().ok());
  closeService();
  for (const string& name : names(home.infDir()))
    EXPECT_FALSE(endsWithNoCase(name, ".xti")) << name;
}

TEST_F(PacketArchive, AKillWhileTheStatusGoesInLeavesThePacketAsItWas) {
  if (!available(kZip)) GTEST_SKIP() << "zip and unzip are not installed";
  // The pack command writes half an archive, then kills the reader.
  string script = home.path("killing-pack.sh");
  // The packer gets the archive's name as its first argument, and its parent process is the
  // reader. Signal 9 cannot be caught, so the reader has no chance to tidy up. The sleep keeps the
  // script from finishing and being taken for a normal pack command.
  ASSERT_TRUE(orvtest::writeScript(script, "printf 'half' > \"$1\"\nkill -9 $PPID\nsleep 5\n"));
  for (const char* name : {"DEMO.ZIP", "DEMOPKT"}) {
    SCOPED_TRACE(name);
    makePacket(kZip, name, {{"demo.pkt", ""}});
    const string packet = home.path("orvnd/down/") + name;
    const string before = home.read(string("orvnd/down/") + name);
    // The reader to be killed is a child process. It shares the files with the test, but its
    // options are a copy, so the killing command set there does not reach the parent, which packs
    // with the usual one below.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // _exit leaves without running destructors or the rest of the tests in the child. Either
      // exit code fails the WIFSIGNALED check in the parent.
      if (!home.core().openPacket(name).ok()) ::_exit(2);
      openArea(1).setStatus(0x0107);
      home.options().set(SLOT_ZIP_COMPRESS, script);
      home.core().saveLastread();
      ::_exit(0);  // not reached when the kill came
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the reader was not killed while packing";
    // The packet is there under its own name, as it was.
    EXPECT_EQ(home.read(string("orvnd/down/") + name), before);
    EXPECT_EQ(fileTime(packet), kPacketTime);
    // The next save takes the place of what the killed one left.
    ASSERT_TRUE(home.core().openPacket(name).ok());
    openArea(1).setStatus(0x0107);
    // This save must also clear away any half-written archive: only the packet itself may remain
    // in the directory.
    ASSERT_TRUE(home.core().saveLastread().ok());
    EXPECT_EQ(names(home.packetDir()), std::vector<string>{name});
    closeService();
    platform::removeFile(packet);
  }
}

TEST_F(PacketArchive, ReplyPacketReopenedThroughItsInformationFile) {
  if (!available(kZip)) GTEST_SKIP() << "zip and unzip are not installed";
  home.options().set(SLOT_PERSONAL_AREA, "Yes");
  makePacket(kZip, "DEMO.ZIP", {{"demo.pkt", ""}});
  ASSERT_TRUE(home.core().openPacket("DEMO.ZIP").ok());
  // A packet that is not the Demo service itself is recorded for the reply
  // manager, and its replies go to demo.drp.
  Unpacker& unpacker = home.core().unpacker();
  ASSERT_TRUE(unpacker.isInfoFile("demo.inf"));
  EXPECT_EQ(unpacker.infoMode("demo.inf"), UnpackMode::Archive);
  EXPECT_EQ(unpacker.infoArchiveType("demo.inf"), ArchiveType::Zip);
  EXPECT_EQ(unpacker.infoReplyExtension("demo.inf"), "drp");
  EXPECT_EQ(unpacker.infoBbsName("demo.inf"), "Demo");
  EXPECT_EQ(home.core().areas()->count(), 3);

  string text = home.put("work/r1", "written in the packet\n");
  // The reply is addressed to area 2 because the personal area is switched on and counted among
  // the three. In the reopened reply packet there are only two areas.
  home.core().areas()->addReply(
      PendingLetter{2, "You", "All", "From the packet", 0, 0, false, {}, text}, 22);
  ASSERT_TRUE(home.core().areas()->makeReplyPacket().ok());
  EXPECT_EQ(Unpacker::archiveType(home.path("orvnd/up/demo.drp")), ArchiveType::Zip);
  closeService();
  // With the original packet gone, the reopening can rest only on the information file and the
  // reply packet.
  ASSERT_TRUE(platform::removeFile(home.path("orvnd/down/DEMO.ZIP")));

  std::time_t infoTime = *unpacker.infoTime("demo.inf");
  ASSERT_TRUE(home.core().openReply("demo.inf").ok());
  EXPECT_EQ(home.core().kind(), ServiceKind::Reply);
  // The demo.pkt in the work directory has the information file's time, as the packet it came from
  // no longer exists.
  EXPECT_EQ(fileTime(home.downwork() + "/demo.pkt"), infoTime);
  // No personal area for a reopened reply packet.
  AreaSet& areas = *home.core().areas();
  ASSERT_EQ(areas.count(), 2);
  EXPECT_EQ(areas.info(0).letterCount(), 1);
  LetterSet& replies = openArea(0);
  ASSERT_EQ(replies.count(), 1);
  EXPECT_EQ(replies.subject(), "From the packet");
  // The text file ended with a newline, which the body does not have.
  EXPECT_EQ(replies.body(), "written in the packet");
  closeService();

  // Neither a missing information file nor the name of the reply packet itself is accepted;
  // openReply wants the information file.
  EXPECT_FALSE(home.core().openReply("missing.inf").ok());
  EXPECT_FALSE(home.core().openReply("demo.drp").ok());
}

TEST_F(PacketArchive, LinksFromThePacketAreRemovedBeforeItIsRead) {
  if (!available(kZip)) GTEST_SKIP() << "zip and unzip are not installed";
  string outside = home.path("outside.xti");
  home.makeDir("src");
  // The link has the name of the status file that the Demo format writes. Were it still there at
  // the save, the status would be written through it to outside.xti.
  ASSERT_EQ(::symlink(outside.c_str(), home.path("src/demo.xti").c_str()), 0);
  home.put("src/demo.pkt", "");
  // The -y option makes zip store the link itself instead of the file it points to, which does not
  // exist here. makePacket writes plain files, so the archive is made by hand.
  ASSERT_EQ(platform::runCommandLine(platform::CommandLine::program(
                "zip -j -q -y", {home.path("orvnd/down/LINKS.ZIP"), "demo.pkt", "demo.xti"},
                home.path("src"))),
            0);
  ASSERT_TRUE(home.core().openPacket("LINKS.ZIP").ok());
  EXPECT_EQ(names(home.downwork()), std::vector<string>{"demo.pkt"});
  ASSERT_TRUE(home.core().saveLastread().ok());
  EXPECT_FALSE(platform::isRegularEntry(outside));
  closeService();
}

TEST_F(PacketArchive, FailuresToOpen) {
  // No command for an unknown archive type.
  home.put("orvnd/down/TEXT.PKT", "just text");
  EXPECT_EQ(home.core().openPacket("TEXT.PKT").text(), "Could not uncompress packet");
  // A missing packet and one of unknown type give the same message.
  EXPECT_EQ(home.core().openPacket("MISSING.ZIP").text(), "Could not uncompress packet");
  home.core().close();
  EXPECT_EQ(home.core().session().packetName, "");
  // The checks above need no archiver, so they run even where zip is not installed.
  if (!available(kZip)) return;
  // An archive that holds no known format.
  makePacket(kZip, "OTHER.ZIP", {{"readme.txt", "hello"}});
  EXPECT_EQ(home.core().openPacket("OTHER.ZIP").text(), "Packet type not recognized");
  EXPECT_EQ(home.core().drivers(), nullptr);
  home.core().close();
  // A demo.pkt that is not empty is no Demo service.
  makePacket(kZip, "FULL.ZIP", {{"demo.pkt", "x"}});
  EXPECT_EQ(home.core().openPacket("FULL.ZIP").text(), "Packet type not recognized");
  home.core().close();
  // The directory src still holds the one-byte demo.pkt from the last makePacket, so opening it
  // directly fails as the packet did.
  EXPECT_FALSE(home.core().openFile(home.path("src"), false).ok());
}

}  // namespace

namespace {

// Packets written by other programs.
class RealPacket : public PacketArchive {
 protected:
  // A skip in SetUp also keeps the test body from running, so the tests below may count on the
  // directory and on zip.
  void SetUp() override {
    realdata = string(ORV_SOURCE_DIR) + "/../shared/realdata";
    if (!platform::isDirectory(realdata)) GTEST_SKIP() << "no real packets in " << realdata;
    if (!available(kZip)) GTEST_SKIP() << "zip and unzip are not installed";
  }
  string copyTo(const string& name, const string& dir) {
    string target = dir + "/" + name;
    // The copy returns 0 on success. ASSERT cannot be used in a function that returns a value, so
    // a failure is noted and the test goes on.
    EXPECT_EQ(copyFile(realdata + "/" + name, target), 0);
    return target;
  }
  string realdata;
};

TEST_F(RealPacket, QwkPacketUnpacksAndTakesTheStatusFile) {
  string packet = copyTo("TESTBBS.QWK", home.packetDir());
  Unpacker& unpacker = home.core().unpacker();
  // The type is left open, so the check on currentType below shows that unpacking found it from
  // the packet.
  unpacker.setMode(UnpackMode::Archive, ArchiveType::Unknown);
  ASSERT_TRUE(unpacker.unpack(packet, home.downwork(), true).ok());
  EXPECT_EQ(unpacker.currentType(), ArchiveType::Zip);
  std::vector<string> files = {"001.NDX", "CONTROL.DAT", "DOOR.ID", "HEADERS.DAT", "MESSAGES.DAT"};
  EXPECT_EQ(names(home.downwork()), files);

  // The length is given because the second byte is zero and would otherwise end the string after
  // one byte.
  home.put("work/downwork/TESTBBS.xti", string("\x01\x00", 2));
  // The name is asked for in small letters, yet the file must go into the existing TESTBBS.QWK,
  // whose path is returned, and no second packet be made.
  const Unpacker::Packed packed =
      unpacker.addToPacket(home.packetDir(), "testbbs.qwk", home.downwork(), "TESTBBS.xti");
  EXPECT_EQ(packed.packet, packet);
  EXPECT_TRUE(packed.status.ok());
  ASSERT_TRUE(unpacker.unpack(packet, home.downwork(), true).ok());
  files.push_back("TESTBBS.xti");
  EXPECT_EQ(names(home.downwork()), files);
  EXPECT_EQ(home.read("work/downwork/CONTROL.DAT").size(), 169u);
}

TEST_F(RealPacket, ReplyPacketFoundUnderAnotherLetterCase) {
  string packet = copyTo("VISION3.REP", home.replyDir());
  Unpacker& unpacker = home.core().unpacker();
  unpacker.setMode(UnpackMode::Archive, ArchiveType::Zip);
  home.put("work/upwork/VISION3.MSG", string(256, 'x'));
  EXPECT_EQ(unpacker.addToPacket(home.replyDir(), "vision3.rep", home.upwork(), "*.*").packet,
            packet);
  EXPECT_EQ(names(home.replyDir()), std::vector<string>{"VISION3.REP"});
  // Unpacking the packet again shows that it holds the new 256 bytes under the name VISION3.MSG.
  ASSERT_TRUE(unpacker.unpack(packet, home.upwork(), false).ok());
  EXPECT_EQ(home.read("work/upwork/VISION3.MSG"), string(256, 'x'));
}

}  // namespace
