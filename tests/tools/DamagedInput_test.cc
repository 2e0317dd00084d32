// Damaged and hostile packets, bases and mailboxes given to orvdump, which
// opens and reads them exactly as the reader does: each run ends in a normal
// open or the fatal-error form, within a couple of seconds, under a 1 GB
// address-space limit, and never by a signal.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/Entries.h"
#include "tests/support/Archiver.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/BlueWaveReplyPacket.h"
#include "tests/support/ByteRecord.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileSet.h"
#include "tests/support/HudsonBase.h"
#include "tests/support/Mbox.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/QwkReplyPacket.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHome.h"

using namespace orv;

namespace {

using namespace orvtest;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's shadow memory does not fit an address-space limit, and
// instrumented code is slower.
constexpr bool kLimitMemory = false;
constexpr double kSecondsEach = 6.0;
#else
constexpr bool kLimitMemory = true;
// Measured around the whole child run, start-up included.
constexpr double kSecondsEach = 2.0;
#endif

const char* const kErrorStart = "\nError: ";

// Writes the low byte first: 0x1234 becomes 34 12. A position past the end makes the string grow
// with zero bytes, so a caller that must keep the length checks it first.
void putLE16(std::string& s, size_t at, unsigned v) {
  if (at + 2 > s.size()) s.resize(at + 2, '\0');
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The low half goes first, so 0xFFFFFFF0 is stored as F0 FF FF FF.
void putLE32(std::string& s, size_t at, uint32_t v) {
  putLE16(s, at, v & 0xFFFF);
  putLE16(s, at + 2, v >> 16);
}

// splitmix64, so every run mutates the same way.
class Mutator {
 public:
  // The sequence depends on the seed alone, but the state carries on from one damage to the next.
  // To repeat mutation 17 of a seed, the ones before it must be drawn too.
  explicit Mutator(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    // The unsigned sum and products are meant to wrap at 64 bits.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1. For n = 0 it gives 0 without dividing and without drawing a number.
  size_t below(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }

  // One damage of one byte string: cut, flipped bytes, a run of 0xFF or
  // zeros, large numbers written in binary or as digits, bytes removed.
  void damage(std::string& s) {
    // The + 1 lets at equal the size, a place just past the last byte. This also works for an
    // empty string, and it is why the cases below compare at with the size before they write.
    size_t at = below(s.size() + 1);
    switch (below(7)) {
      // at is never above the size, so this only shortens: 0 empties the string and the full size
      // leaves it as it was.
      case 0: s.resize(at); break;
      case 1:
        // XOR with 1 to 255 changes the byte it hits, though a later turn may hit the same byte
        // again. An empty string ends the loop before s is indexed.
        for (int i = 0, n = 1 + static_cast<int>(below(8)); i < n && !s.empty(); ++i)
          s[below(s.size())] ^= static_cast<char>(1 + below(255));
        break;
      case 2:
        // Close to the end fewer than four bytes are replaced by four, so the string grows: with
        // 10 bytes and at = 8, two bytes give way to four and 12 remain.
        if (at < s.size()) s.replace(at, std::min<size_t>(4, s.size() - at), 4, '\xFF');
        break;
      case 3:
        if (at < s.size()) s.replace(at, std::min<size_t>(4, s.size() - at), 4, '\0');
        break;
      case 4: {
        static const uint32_t big[] = {0xFFFFFFF0u, 0x7FFFFFFFu, 0x80000000u, 999999u, 65535u};
        // The check keeps putLE32 from lengthening the string; a number that does not fit is
        // dropped and the bytes stay unchanged.
        if (at + 4 <= s.size()) putLE32(s, at, big[below(5)]);
        break;
      }
      case 5: {
        static const char* const digits[] = {"999999", "-1", "4294967280", "-99999", "0"};
        const char* d = digits[below(5)];
        // Overwrites as many bytes as the number has characters, so later fields keep their places
        // unless the end is reached. No terminating zero is written.
        if (at < s.size()) s.replace(at, std::min(std::strlen(d), s.size() - at), d);
        break;
      }
      default:
        // erase stops at the end of the string by itself, so only the start has to be checked.
        if (at < s.size()) s.erase(at, 1 + below(300));
    }
  }

  // Damages one or two files of the set, or removes one.
  void damage(FileSet& files) {
    const auto& list = files.files();
    if (list.empty()) return;
    // About one call in twenty removes a file instead of changing one. This can leave the set
    // empty, which the callers that make archives test for.
    if (below(20) == 0) {
      files.remove(list[below(list.size())].name);
      return;
    }
    // The second turn can pick the same file again; it then damages the already damaged bytes.
    for (int i = 0, n = 1 + static_cast<int>(below(2)); i < n; ++i) {
      const NamedFile& f = list[below(list.size())];
      // The list is read through a const reference, so the damage is done on a copy that put
      // stores back under the same name.
      std::string bytes = f.bytes;
      damage(bytes);
      files.put(f.name, bytes);
    }
  }

 private:
  uint64_t state_;
};

// Each test gets its own home, but all runs inside one test share it, so files written there for
// one run are still in place for the next unless they are overwritten. The configured user is the
// John Doe to whom some of the sample letters are addressed.
class DamagedInput : public ::testing::Test {
 protected:
  void SetUp() override { home.writeRc("PersonalArea: Yes\nUserName: John Doe\n"); }

  // Runs orvdump --bodies with the arguments and checks how it ended.
  void expectCleanEnd(const std::vector<std::string>& args, const std::string& what) {
    std::vector<std::string> argv = {builtProgram("orvdump"), "--bodies"};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildOptions options;
    options.env["ORVND"] = home.path();
    options.env["OVDRIVER"] = std::nullopt;
    // A run that reaches this limit is a fatal failure and ends the checks. One that is merely
    // slower than kSecondsEach fails too, but its status and messages are still checked.
    options.timeoutSeconds = 20;
    // 1073741824 bytes. A damaged length such as 0xFFFFFFF0, used directly as an allocation size,
    // asks for nearly four times as much and cannot be met.
    if (kLimitMemory) options.addressSpaceLimit = 1024LL * 1024 * 1024;
    auto start = std::chrono::steady_clock::now();
    ChildResult r = runChild(argv, options);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_FALSE(r.timedOut) << what;
    EXPECT_LT(seconds, kSecondsEach) << what;
    EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 2)
        << what << ": status " << r.status << "\n"
        << r.err.substr(0, 2000);
    if (r.status == 1) {
      // Start-up messages ("Creating ...") may come before it.
      EXPECT_NE(r.err.find(kErrorStart), std::string::npos) << what << ": " << r.err.substr(0, 500);
      // The fatal-error form ends with an empty line. The size is tested first because size() - 2
      // would wrap around for shorter output.
      EXPECT_TRUE(r.err.size() > 2 && r.err.compare(r.err.size() - 2, 2, "\n\n") == 0)
          << what << ": " << r.err.substr(0, 500);
    }
  }

  // Writes files into a fresh directory and dumps it as a message base
  // directory (the reader detects the format from the files).
  void dumpDirectory(const FileSet& files, const std::string& what) {
    TempDir dir;
    // A fatal assertion only returns from this function, not from the test that called it; that is
    // why the loops ask HasFatalFailure.
    ASSERT_TRUE(files.writeTo(dir.path())) << what;
    expectCleanEnd({"hudson", dir.path()}, what);
  }

  // count mutated copies of files, each dumped.
  void dumpMutations(const FileSet& files, uint64_t seed, int count) {
    Mutator m(seed);
    for (int i = 0; i < count && !HasFatalFailure(); ++i) {
      // Damage starts from the intact files each time, so it does not build up over the rounds.
      // About a third of the copies get a second damage.
      FileSet damaged = files;
      m.damage(damaged);
      if (m.below(3) == 0) m.damage(damaged);
      dumpDirectory(damaged, "mutation " + std::to_string(i) + " of seed " + std::to_string(seed));
    }
  }

  TempHome home;
};

// The named cases pick letters by index in this order: 0 is Welcome, 1 is Hello. Hello has 410
// bytes of text and so spans four blocks of 128 bytes, while Empty has no text at all.
QwkPacket qwkPacket() {
  QwkPacket p;
  p.conference(0, "Main").conference(1, "General").conference(5, "Other");
  p.letter(0, "SAM", "ALL", "Welcome", "Welcome to the board.\nBye.");
  p.letter(1, "JANE", "JOHN DOE", "Hello", std::string(400, 'q') + "\n> quoted\n");
  p.letter(5, "BOB", "ALL", "Empty", "");
  p.letter(1, "SAM", "ALL", "Last", "the last one");
  return p;
}

// letter and area return the entry just added, so a field can be set on it in the same statement.
// The cases below rely on Welcome being letter 0 and Hello letter 1.
BlueWavePacket blueWavePacket() {
  BlueWavePacket p;
  p.area("1", "GENERAL", "General");
  p.area("2", "NETMAIL", "Netmail").netmail = true;
  p.letter("1", "SAM", "ALL", "Welcome", "Welcome.\nBye.");
  p.letter("1", "JANE", "JOHN DOE", "Hello", std::string(300, 'b'));
  p.letter("2", "BOB", "JOHN DOE", "Net", "netmail").zone = 1;
  return p;
}

HudsonBase hudsonBase() {
  HudsonBase b;
  b.board(1, "LOCAL").board(2, "NETMAIL");
  b.message(1, "SYSOP", "ALL", "Welcome", "Hello all.");
  // 600 characters do not fit one text record of 255, so this message spans three.
  b.message(1, "JANE", "John Doe", "Hi", std::string(600, 'h'));
  b.message(2, "BOB", "John Doe", "Net", "netmail").msgAttributes = 0x04;
  return b;
}

std::string mailbox() {
  Mbox box;
  box.letter("Sam <sam@example.org>", "John Doe <john@example.org>", "Hello", "Hi,\nFrom here.\n");
  box.letter("Jane <jane@example.org>", "john@example.org", "Re: Hello", "> quoted\nanswer\n")
      .status = "RO";
  return MboxBuilder(box).text();
}

TEST_F(DamagedInput, NamedDamagesOfEveryFormat) {
  struct Case {
    const char* what;
    // A function rather than a finished set: each case builds its files from a fresh sample just
    // before they are dumped.
    std::function<FileSet()> files;
  };
  const Case cases[] = {
      {"QWK block count 999999",
       [] {
         QwkPacket p = qwkPacket();
         p.letters[1].blockField = "999999";
         return QwkPacketBuilder(p).files();
       }},
      {"QWK negative block count",
       [] {
         QwkPacket p = qwkPacket();
         p.letters[0].blockField = "-5";
         return QwkPacketBuilder(p).files();
       }},
      {"QWK highest conference 999999999",
       [] {
         QwkPacket p = qwkPacket();
         p.highestConference = 999999999;
         return QwkPacketBuilder(p).files();
       }},
      {"QWK messages.dat cut in a letter",
       [] {
         FileSet f = QwkPacketBuilder(qwkPacket()).files();
         std::string* m = f.find("messages.dat");
         // 200 is not a multiple of the 128-byte block, so the file now ends inside a block.
         m->resize(m->size() - 200);
         return f;
       }},
      {"QWK index records far out and negative",
       [] {
         FileSet f = QwkPacketBuilder(qwkPacket()).files();
         std::string* ndx = f.find("001.ndx");
         putLE32(*ndx, 0, 0xFFFFFFF0u);                        // largest exponent
         // An index record is a four-byte Microsoft binary float and one more byte. In 00 00 80 90
         // the top bit of the third byte is the sign and 0x90 the exponent, which gives -32768.
         // The length 5 is passed because the zero bytes would otherwise end the string.
         ndx->append(std::string("\x00\x00\x80\x90\x00", 5));  // negative
         return f;
       }},
      {"Blue Wave text length 0xFFFFFFF0",
       [] {
         BlueWavePacket p = blueWavePacket();
         p.letters[1].textLengthField = 0xFFFFFFF0u;
         return BlueWavePacketBuilder(p).files();
       }},
      {"Blue Wave text offset 0xFFFFFFF0",
       [] {
         BlueWavePacket p = blueWavePacket();
         p.letters[0].textOffsetField = 0xFFFFFFF0u;
         return BlueWavePacketBuilder(p).files();
       }},
      {"Blue Wave MIX letter count 65535 and a negative FTI offset",
       [] {
         BlueWavePacket p = blueWavePacket();
         FileSet f = BlueWavePacketBuilder(p).files();
         std::string* mix = f.find("MYBBS.MIX");
         putLE16(*mix, 6, 0xFFFF);
         // Records are 14 bytes long, so this is the field at offset 10 of the second one, while
         // the count above belongs to the first. Read as a signed number, 0xFFFFFF00 is -256.
         putLE32(*mix, 14 + 10, 0xFFFFFF00u);
         return f;
       }},
      {"Blue Wave record lengths of 65535",
       [] {
         FileSet f = BlueWavePacketBuilder(blueWavePacket()).files();
         std::string* inf = f.find("MYBBS.INF");
         // Four neighbouring two-byte fields of the header, hence the steps of 2.
         for (size_t at : {976u, 978u, 980u, 982u}) putLE16(*inf, at, 0xFFFF);
         return f;
       }},
      {"Blue Wave .inf cut in its header",
       [] {
         FileSet f = BlueWavePacketBuilder(blueWavePacket()).files();
         // 600 lies before offset 976, so the record lengths changed in the case above are missing
         // altogether.
         f.find("MYBBS.INF")->resize(600);
         return f;
       }},
      {"Hudson header with 65535 blocks from block 65535",
       [] {
         FileSet f = HudsonBaseBuilder(hudsonBase()).files();
         std::string* hdr = f.find("MSGHDR.BBS");
         // First block and count add up to 131070, which no longer fits 16 bits.
         putLE16(*hdr, 8, 0xFFFF);   // first block
         putLE16(*hdr, 10, 0xFFFF);  // number of blocks
         return f;
       }},
      {"Hudson active counts of 65535",
       [] {
         HudsonBase b = hudsonBase();
         // Indexed by board number; the boards really hold two messages and one.
         b.activeCounts[1] = 65535;
         b.activeCounts[2] = 65535;
         return HudsonBaseBuilder(b).files();
       }},
      {"Hudson msgtxt.bbs and msgidx.bbs cut",
       [] {
         FileSet f = HudsonBaseBuilder(hudsonBase()).files();
         f.find("MSGTXT.BBS")->resize(100);
         // Three bytes are a single index record, while the header file still describes three
         // messages. The 100 bytes of text are less than one 256-byte record.
         f.find("MSGIDX.BBS")->resize(3);
         return f;
       }},
      {"status file far longer than the packet",
       [] {
         FileSet f = QwkPacketBuilder(qwkPacket()).files();
         // 3145728 bytes, or 1572864 status words of 0xFFFF, for a packet of four letters.
         f.put("MYBBS.XTI", std::string(3 << 20, '\xFF'));
         return f;
       }},
  };
  // There is no stop after a fatal failure here, so the remaining cases still run and report under
  // their own names.
  for (const Case& c : cases) dumpDirectory(c.files(), c.what);
}

TEST_F(DamagedInput, DamagedMailboxes) {
  TempDir dir;
  std::string box = mailbox();
  // The first case keeps four letters of the first "Subject" and so ends in the middle of a header
  // name.
  const std::pair<const char*, std::string> cases[] = {
      {"cut in a header", box.substr(0, box.find("Subject") + 4)},
      {"only a From line", "From x"},
      {"a line of 4 MB without a line end", "From a b\nSubject: " + std::string(4 << 20, 'x')},
      {"a million empty letters",
       [] {
         std::string s;
         for (int i = 0; i < 100000; ++i) s += "From a\n\n";
         return s;
       }()},
  };
  for (const auto& c : cases) {
    dir.write("mbox", c.second);
    expectCleanEnd({"mbox", dir.file("mbox")}, c.first);
  }
}

TEST_F(DamagedInput, InformationFilesWithDamagedContainers) {
  // Each replace swaps equally many bytes, so the header stays 256 bytes long and the container
  // text follows right behind it. The cases write that as COLL, the number of files and a colon,
  // then for a file its name, a zero byte, its size in digits and a colon.
  std::string header(256, '\0');
  header.replace(0, 5, "ovinf");
  header[5] = 2;
  header[6] = 2;
  header.replace(8, 3, "rep");
  const std::pair<const char*, std::string> cases[] = {
      {"999999 files", header + "COLL999999:"},
      {"a size of 0xFFFFFFF0", header + "COLL1:demo.pkt" + std::string(1, '\0') + "4294967280:"},
      {"a negative size", header + "COLL1:demo.pkt" + std::string(1, '\0') + "-1:"},
      {"a container beyond the end",
       [&] {
         std::string h = header;
         h[5] = '\xFF';
         return h + "COLL0:";
       }()},
      {"a name that leaves the directory",
       header + "COLL1:../demo.pkt" + std::string(1, '\0') + "0:"},
  };
  for (const auto& c : cases) {
    home.writeFile("orvnd/inf/BAD.inf", c.second);
    expectCleanEnd({"reply", "BAD.inf"}, c.first);
    // From a directory directly under orvnd, "../demo.pkt" would end up at this path. It is
    // checked after each case, so none of them may create the file.
    EXPECT_FALSE(platform::isRegularEntry(home.path() + "/orvnd/demo.pkt")) << c.first;
  }
}

// A few hundred damaged copies of every format.
TEST_F(DamagedInput, MutatedQwkPackets) {
  // Each format has a seed of its own, so changing the count for one leaves the damages of the
  // others as they are.
  dumpMutations(QwkPacketBuilder(qwkPacket()).files(), 1, 250);
}
TEST_F(DamagedInput, MutatedBlueWavePackets) {
  dumpMutations(BlueWavePacketBuilder(blueWavePacket()).files(), 2, 250);
}
TEST_F(DamagedInput, MutatedHudsonBases) {
  dumpMutations(HudsonBaseBuilder(hudsonBase()).files(), 3, 250);
}
TEST_F(DamagedInput, MutatedMailboxes) {
  TempDir dir;
  Mutator m(4);
  std::string box = mailbox();
  for (int i = 0; i < 250 && !HasFatalFailure(); ++i) {
    std::string damaged = box;
    m.damage(damaged);
    // The second damage works on the result of the first. A mailbox is a single string, so it is
    // damaged directly and not through a FileSet.
    m.damage(damaged);
    dir.write("mbox", damaged);
    expectCleanEnd({"mbox", dir.file("mbox")}, "mailbox mutation " + std::to_string(i));
  }
}

// Reply packets are read back from real archives beside their packet.
TEST_F(DamagedInput, MutatedQwkReplyPackets) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip is not installed";
  TempDir dir;
  std::string packet = dir.file("MYBBS.QWK");
  // The packet is written once and stays intact; only the reply archive changes in the loop.
  ASSERT_TRUE(
      Archiver::writePacket(QwkPacketBuilder(qwkPacket()).files(), ArchiveKind::Zip, packet).ok());
  QwkReplyPacket r;
  r.reply(1, "JANE", "Re: Hello", "Thanks.\nBye.\n").replyTo = 2;
  r.reply(5, "BOB", "private", std::string(300, 'r')).isPrivate = true;
  FileSet replies = QwkReplyPacketBuilder(r).files();
  home.writeFile("orvnd/up/.keep", "");  // the reply directory (orvdump makes none)
  // Shows that a run ends properly with no reply archive present, before damaged ones are put
  // there.
  expectCleanEnd({"demo"}, "a first run");
  Mutator m(5);
  for (int i = 0; i < 60 && !HasFatalFailure(); ++i) {
    FileSet damaged = replies;
    m.damage(damaged);
    if (damaged.size() == 0) continue;  // an archive needs a file
    // The reply archive has the base name of the packet, MYBBS, and the same path in each round.
    ToolResult zipped =
        Archiver::writePacket(damaged, ArchiveKind::Zip, home.path() + "/orvnd/up/MYBBS.rep");
    ASSERT_TRUE(zipped.ok()) << zipped.message;
    expectCleanEnd({"packet", packet}, "reply packet mutation " + std::to_string(i));
  }
}

TEST_F(DamagedInput, MutatedBlueWaveReplyPackets) {
  if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip is not installed";
  TempDir dir;
  std::string packet = dir.file("MYBBS.ZIP");
  ASSERT_TRUE(Archiver::writePacket(BlueWavePacketBuilder(blueWavePacket()).files(),
                                    ArchiveKind::Zip, packet)
                  .ok());
  BlueWaveReplyPacket r;
  r.reply("GENERAL", "JANE", "Re: Hello", "Thanks.\n").replyTo = 2;
  BlueWaveReplyPacket::Reply& net = r.reply("NETMAIL", "BOB", "Net", "netmail\n");
  net.netmail = true;
  net.destZone = 1;
  FileSet replies = BlueWaveReplyPacketBuilder(r).files();
  home.writeFile("orvnd/up/.keep", "");  // the reply directory (orvdump makes none)
  expectCleanEnd({"demo"}, "a first run");
  Mutator m(6);
  for (int i = 0; i < 60 && !HasFatalFailure(); ++i) {
    FileSet damaged = replies;
    m.damage(damaged);
    // Applies to rounds 0, 3, 6 and so on, 20 of the 60. It comes after the damage and can take
    // the last file away, so the test for an empty set has to follow it.
    if (i % 3 == 0) damaged.remove("MYBBS.upl");  // the older form: .upi and .net
    if (damaged.size() == 0) continue;
    ToolResult zipped =
        Archiver::writePacket(damaged, ArchiveKind::Zip, home.path() + "/orvnd/up/MYBBS.new");
    ASSERT_TRUE(zipped.ok()) << zipped.message;
    expectCleanEnd({"packet", packet}, "Blue Wave reply packet mutation " + std::to_string(i));
  }
}

TEST_F(DamagedInput, MutatedDemoReplyFilesAndInformationFiles) {
  // The file starts with the number of replies in five digits. Two records follow, each a 168-byte
  // header with names at 0 and 36 and the subject at 72, then 11 bytes of text and a zero byte: 5
  // + 2 * 180 = 365 bytes.
  std::string demo = "00002";
  for (int i = 0; i < 2; ++i) {
    std::string h(168, '\0');
    h.replace(0, 3, "You");
    h.replace(36, 3, "All");
    h.replace(72, 5, "Reply");
    demo += h + "reply text\n" + std::string(1, '\0');
  }
  std::string info(256, '\0');
  info.replace(0, 5, "ovinf");
  info[5] = 2;
  info[6] = 2;
  info.replace(8, 3, "drp");
  info += "COLL1:demo.pkt" + std::string(1, '\0') + "0:";
  Mutator m(7);
  for (int i = 0; i < 120 && !HasFatalFailure(); ++i) {
    // Both copies start from the intact strings and are damaged independently, so a round can
    // combine a bad information file with bad replies.
    std::string d = demo, f = info;
    m.damage(d);
    m.damage(f);
    home.writeFile("orvnd/up/demo.drs", d);
    expectCleanEnd({"demo"}, "Demo reply file mutation " + std::to_string(i));
    home.writeFile("orvnd/inf/demo.inf", f);
    // The same damaged replies serve both runs, first as demo.drs and then as demo.drp beside the
    // information file. The three files are written anew in each round, so changes a run makes to
    // them do not last.
    home.writeFile("orvnd/up/demo.drp", d);
    expectCleanEnd({"reply", "demo.inf"}, "information file mutation " + std::to_string(i));
  }
}

}  // namespace
