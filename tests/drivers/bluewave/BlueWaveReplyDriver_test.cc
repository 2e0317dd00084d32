// Blue Wave replies through the mail core: the reply packet's .upl, .upi and
// .net records byte for byte, reading them back, old-style packets, and the
// backup protocol of the reply packet.

#include "drivers/bluewave/BlueWaveReplyDriver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "config/Config.h"
#include "core/MailFlags.h"
#include "core/NetAddress.h"
#include "drivers/DriverSet.h"
#include "drivers/Unpacker.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "tests/support/Archiver.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/BlueWaveReplyPacket.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

using namespace orv;

using namespace orvtest;

namespace {

// Global areas of the packet below (no personal area): 0 the reply area.
enum { NETMAIL = 1, GENERAL = 2, INTERNET = 3 };

// Tests put a mail packet into "orvnd/down", open it through the core, add replies and look at the
// reply packet that appears in "orvnd/up". Googletest builds a new fixture for each test, so no
// packet or work file carries over from one test to another.
class BlueWaveReplies : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the bodies may take a working zip
  // for granted.
  void SetUp() override {
    if (!Archiver::available(ArchiveKind::Zip)) GTEST_SKIP() << "zip and unzip are needed";
  }

  // The order of the areas fixes their global numbers: with the reply area at 0 they become 1, 2
  // and 3, which the enum above repeats. Adding or moving an area here means changing the enum
  // too.
  static BlueWavePacket packet(bool utf8 = false) {
    BlueWavePacket p;
    p.area("1", "NETMAIL", "Netmail").netmail = true;
    p.area("2", "GENERAL", "General chat");
    auto& inet = p.area("3", "INET", "Internet mail");
    inet.netmail = true;
    inet.internet = true;
    p.letter("2", "ANN", "ALL", "Welcome", "Welcome to the board\n");
    // The added letter carries a CHRS line naming UTF-8. It is what makes the area take UTF-8
    // replies in the Unicode test.
    if (utf8)
      p.letter("2", "J\xC3\xB6rg", "ALL",
               "Gr\xC3\xBC\xC3\x9F"
               "e",
               "\x01"
               "CHRS: UTF-8 4\nHallo\n");
    return p;
  }

  // Zips the packet into the packet directory and opens it (with utf8 the
  // one whose letters use UTF-8).
  void openPacket(bool utf8 = false) {
    // An archive that is already there is used again, so a second call within a test reopens the
    // same packet. To switch between the plain and the UTF-8 packet, a test has to remove the file
    // first, or the argument has no effect.
    if (!exists(home.path("orvnd/down/MYBBS.SU1"))) {
      ToolResult r = Archiver::writePacket(BlueWavePacketBuilder(packet(utf8)).files(),
                                           ArchiveKind::Zip, home.path("orvnd/down/MYBBS.SU1"));
      ASSERT_TRUE(r.ok()) << r.message;
    }
    // A failed ASSERT leaves only this helper and the test itself goes on, so a failure here may
    // be followed by others.
    ASSERT_TRUE(home.core().openPacket("MYBBS.SU1").ok());
  }
  // The current letter set is given up before the core closes what it was opened from. References
  // from areas() or replyLetters() must not be used after this.
  void close() {
    home.core().setLetters(nullptr);
    home.core().close();
  }

  // Needs an open packet: core().areas() is null after a refused opening, which is why the test of
  // damaged packets asks the core directly.
  AreaSet& areas() { return *home.core().areas(); }

  // Stores a reply the way the composer hands it over: a text file in the
  // work directory with line feeds, and its length.
  void addReply(int area, const char* to, const char* subject, int replyTo, unsigned attributes,
                const NetAddress* address, const std::string& file, const std::string& text,
                TextCoding coding = TextCoding::Cp437) {
    // The text is written as it is, with line feeds, and the path that comes back is what the
    // reply refers to. The file has to stay in place until the packet is made.
    std::string path = home.put("work/" + file, text);
    // The size handed over counts bytes in line-feed form. It is compared with the file when the
    // packet is made, so a test that rewrites the file makes packing fail. A null address stands
    // for a reply without a network address and is replaced by an empty one.
    areas().addReply(
        PendingLetter{area, "JOHN DOE", to, subject, replyTo, attributes, address != nullptr,
                      address ? *address : NetAddress(), path, coding},
        static_cast<long>(text.size()));
  }

  // Area 0 holds the replies, in tests with and without a reopened packet. The area must be
  // selected before its letters are opened.
  LetterSet& replyLetters() {
    areas().select(0);
    areas().openLetters();
    return *home.core().letters();
  }

  // The files of the reply packet MYBBS.new, unpacked.
  FileSet replyPacketFiles(const std::string& name = "MYBBS.new") {
    // The contents are read into memory because the unpacking directory is local to this call.
    // Names keep the case they have in the archive.
    FileSet set;
    TempDir out;
    ToolResult r = Archiver::extract(home.path("orvnd/up/" + name), out.path());
    EXPECT_TRUE(r.ok()) << r.message;
    for (const std::string& n : sortedNames(out.path())) set.put(n, readWhole(out.file(n)));
    return set;
  }

  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 127 may have.
  static std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  // Finds the 32-bit time of one upload record: a 256-byte header, then records of 320 bytes with
  // the time at offset 156. For reply 1 that is 256 + 320 + 156 = 732.
  static uint32_t timeOf(const std::string& upl, int reply) {
    const unsigned char* p =
        reinterpret_cast<const unsigned char*>(upl.data()) + 256 + 320 * reply + 156;
    // The bytes are stored low byte first. The highest one is widened to unsigned before the shift
    // so that it cannot run into the sign bit of an int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  }

  CoreHome home;
};

// Three kinds of reply go into one packet: ordinary, FTN netmail and Internet mail. The expected
// files come from the builder in the test support code, so a change of layout in the driver shows
// up as a difference in bytes.
TEST_F(BlueWaveReplies, ReplyPacketRecordsAreByteExact) {
  openPacket();
  NetAddress fido;
  fido.parse("2:240/35.7");
  NetAddress mailbox;
  mailbox.parse("bob@example.org");
  // The replies are added as areas 2, 1, 3, so the comparison also shows that the upload file
  // keeps the order of adding and does not sort by area.
  addReply(GENERAL, "ANN", "Re: Welcome", 1, 0, nullptr, "2.001", "Thanks!\nSee you\n");
  // The number 70000 is above 65535, so a reply-to field cut to 16 bits would be noticed. The
  // address has a point to check that field as well.
  addReply(NETMAIL, "ANN OTHER", "Meeting", 70000, ATTR_PRIVATE | ATTR_CRASH | ATTR_FREQ, &fido,
           "1.001", "Netmail text\n");
  addReply(INTERNET, "Bob", "Mail", 0, ATTR_PRIVATE | ATTR_HOLD, &mailbox, "3.001", "To Bob\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());

  FileSet files = replyPacketFiles();
  ASSERT_TRUE(files.has("MYBBS.upl"));
  std::string upl = files.get("MYBBS.upl");
  // An ASSERT, because the code below reads at fixed offsets: 256 + 3 * 320 = 1216 bytes must be
  // there.
  ASSERT_EQ(upl.size(), 256u + 3 * 320u);

  BlueWaveReplyPacket want;
  auto& general = want.reply("GENERAL", "ANN", "Re: Welcome", "Thanks!\nSee you\n");
  general.replyTo = 1;
  general.fileName = "2.001";
  auto& net = want.reply("NETMAIL", "ANN OTHER", "Meeting", "Netmail text\n");
  net.netmail = true;
  net.isPrivate = true;
  // ATTR_PRIVATE is left out here on purpose and given through isPrivate, because the private bit
  // has a place of its own in the records.
  net.attributes = ATTR_CRASH | ATTR_FREQ;
  net.destZone = 2;
  net.destNet = 240;
  net.destNode = 35;
  net.destPoint = 7;
  net.replyTo = 70000;
  net.fileName = "1.001";
  auto& inet = want.reply("INET", "Bob", "Mail", "To Bob\n");
  inet.netmail = true;
  inet.isPrivate = true;
  inet.internet = true;
  inet.internetAddress = "bob@example.org";
  inet.fileName = "3.001";
  // The times cannot be known beforehand, so they are copied from the packet under test. Every
  // other byte is then compared exactly, while the times themselves are not put to the test.
  for (int i = 0; i < 3; ++i) want.replies[i].time = timeOf(upl, i);
  // The builder is made last, when all fields of the expected replies are filled in.
  BlueWaveReplyPacketBuilder builder(want);

  EXPECT_EQ(upl, builder.uplFile());
  EXPECT_EQ(files.get("MYBBS.upi"), builder.upiFile());
  EXPECT_EQ(files.get("MYBBS.net"), builder.netFile());
  // The work file has bare line feeds; the text in the packet has a carriage return before each of
  // them.
  EXPECT_EQ(files.get("2.001"), "Thanks!\r\nSee you\r\n");
  EXPECT_EQ(files.get("1.001"), "Netmail text\r\n");
  EXPECT_EQ(files.get("3.001"), "To Bob\r\n");
  // Three index files and three texts, so nothing else from the work directories got into the
  // archive.
  EXPECT_EQ(files.size(), 6u);

  // The private bit: in the reply flags and the .net attributes, not in the
  // upload record's attribute word; the Internet reply has no FTN numbers.
  std::string netRecord = upl.substr(256 + 320, 320);
  EXPECT_EQ(netRecord[152] & 0x02, 0x02);
  EXPECT_EQ(netRecord[154] & 0x01, 0);
  // The same letter has the bit set at offset 186 of its .net record, whereas the attribute byte
  // at 154 of the upload record has it clear.
  EXPECT_EQ(files.get("MYBBS.net")[186] & 0x01, 0x01);
  std::string inetRecord = upl.substr(256 + 640, 320);
  EXPECT_EQ(inetRecord.substr(144, 8), std::string(8, '\0'));
  // The address has 15 letters, so the 16th byte compared is the zero that ends it.
  EXPECT_EQ(inetRecord.substr(220, 16), std::string("bob@example.org") + '\0');
  EXPECT_EQ(inetRecord[219], 1);
}

TEST_F(BlueWaveReplies, OrdinaryRepliesOnlyGiveNoNetFile) {
  openPacket();
  addReply(GENERAL, "ALL", "Hello", 0, 0, nullptr, "2.001", "Hi all\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  FileSet files = replyPacketFiles();
  EXPECT_TRUE(files.has("MYBBS.upl"));
  EXPECT_TRUE(files.has("MYBBS.upi"));
  // The .net file lists netmail replies and is left out when there are none.
  EXPECT_FALSE(files.has("MYBBS.net"));
  EXPECT_TRUE(files.has("2.001"));
  // The staging directory is empty again once the packet has been made.
  EXPECT_EQ(sortedNames(home.upwork()).size(), 0u);
}

// The archive kind of the mail packet decides that of the reply packet. Kinds whose tools are
// missing on this machine are passed over, so the test may cover fewer than three.
TEST_F(BlueWaveReplies, TheReplyPacketIsPackedWithThePacketsArchiver) {
  for (ArchiveKind kind : {ArchiveKind::Zip, ArchiveKind::Arj, ArchiveKind::Lha}) {
    SCOPED_TRACE(Archiver::kindName(kind));
    if (!Archiver::available(kind)) continue;
    // Each kind gets a home of its own instead of the fixture's; otherwise the reply packet of the
    // kind before would be found and read in.
    CoreHome h;
    ASSERT_TRUE(Archiver::writePacket(BlueWavePacketBuilder(packet()).files(), kind,
                                      h.path("orvnd/down/MYBBS.SU1"))
                    .ok());
    ASSERT_TRUE(h.core().openPacket("MYBBS.SU1").ok());
    std::string text = h.put("work/2.001", "Hello\n");
    // The 6 is the length of "Hello\n" and has to match the work file.
    h.core().areas()->addReply(
        PendingLetter{GENERAL, "JOHN DOE", "ALL", "Hi", 0, 0, false, {}, text}, 6);
    ASSERT_TRUE(h.core().areas()->makeReplyPacket().ok());
    // lhasa gives the files of a DOS archive lower-case names, and the base
    // name of the packet follows the .inf file's name.
    std::vector<std::string> names = sortedNames(h.replyDir());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(lower(names[0]), "mybbs.new");
    // The name is taken from the directory listing because its case may differ from one archiver
    // to another.
    std::string made = h.path("orvnd/up/" + names[0]);
    EXPECT_EQ(Archiver::detect(made), kind);
    TempDir out;
    ASSERT_TRUE(Archiver::extract(made, out.path()).ok());
    std::vector<std::string> inside;
    for (const std::string& n : sortedNames(out.path())) inside.push_back(lower(n));
    EXPECT_EQ(inside, (std::vector<std::string>{"2.001", "mybbs.upi", "mybbs.upl"}));
    h.core().close();
  }
}

// Covers the round trip: replies are packed, the core is closed, and the next opening has to
// rebuild both the letters and their work files from the reply packet alone.
TEST_F(BlueWaveReplies, RepliesAreReadBackWhenThePacketIsOpenedAgain) {
  openPacket();
  NetAddress fido;
  fido.parse("2:240/35");
  addReply(NETMAIL, "ANN", "Meeting", 12, ATTR_PRIVATE | ATTR_DIRECT, &fido, "1.001",
           "Line one\nLine two\n");
  addReply(GENERAL, "ALL", "Hello", 0, 0, nullptr, "2.001", "Hi all\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  close();
  // With the work files gone, the texts read below can only come from the reply packet.
  orvtest::removeAll(home.path("work/1.001"));
  orvtest::removeAll(home.path("work/2.001"));

  openPacket();
  ASSERT_EQ(areas().info(0).letterCount(), 2);
  LetterSet& set = replyLetters();
  ASSERT_EQ(set.count(), 2);
  set.select(0);
  EXPECT_EQ(set.from(), "JOHN DOE");
  EXPECT_EQ(set.to(), "ANN");
  EXPECT_EQ(set.subject(), "Meeting");
  // Reply numbers count from 1 while select() counts from 0, so the letter at index 0 has number
  // 1.
  EXPECT_EQ(set.number(), 1);
  EXPECT_EQ(set.replyTo(), 12);
  EXPECT_EQ(set.globalArea(), NETMAIL);
  EXPECT_EQ(set.attributes(), ATTR_PRIVATE | ATTR_DIRECT);
  EXPECT_EQ(set.netAddress().format(false), std::optional<std::string>("2:240/35"));
  EXPECT_FALSE(set.latin1());
  EXPECT_FALSE(set.date().empty());
  // The body comes without its last line feed, although the work file checked below still has it.
  EXPECT_EQ(set.body(), "Line one\nLine two");
  set.select(1);
  EXPECT_EQ(set.globalArea(), GENERAL);
  EXPECT_EQ(set.attributes(), 0u);
  // An ordinary reply has no address, and formatting it gives no value instead of zeros.
  EXPECT_EQ(set.netAddress().format(false), std::nullopt);
  EXPECT_EQ(set.body(), "Hi all");
  // The texts are work files again, with their lengths in line-feed form.
  EXPECT_EQ(readWhole(home.path("work/1.001")), "Line one\nLine two\n");
  // Number 2 is the second reply, the one selected with index 1 above.
  EXPECT_EQ(home.core().drivers()->replyDriver()->getReplyFile(2, -1), home.path("work/2.001"));
  EXPECT_EQ(sortedNames(home.upwork()).size(), 0u);
}

// A packet whose letters use UTF-8 takes UTF-8 replies: one that code page
// 437 holds goes out in it as before, one that needs more in UTF-8 after a
// CHRS line, and it comes back as UTF-8 when the packet is opened again.
TEST_F(BlueWaveReplies, UnicodeRepliesGoOutInUtf8WhereTheLettersUseIt) {
  openPacket();
  // With the plain packet, no letter names UTF-8 and the area takes replies in code page 437.
  EXPECT_EQ(areas().replyCoding(GENERAL), TextCoding::Cp437);
  close();
  // openPacket() writes only when the file is missing, so the plain packet has to go before the
  // UTF-8 one can take its place.
  orvtest::removeAll(home.path("orvnd/down/MYBBS.SU1"));
  openPacket(true);
  ASSERT_EQ(areas().replyCoding(GENERAL), TextCoding::Utf8);
  const std::string check = "\xE2\x9C\x93";  // ✓
  addReply(GENERAL, "J\xC3\xB6rg",
           "Gr\xC3\xBC\xC3\x9F"
           "e",
           2, 0, nullptr, "2.001",
           "Gr\xC3\xBC\xC3\x9F"
           "e " +
               check + "\n",
           TextCoding::Utf8);
  // Each character of this reply exists in code page 437, so it is converted even though it is
  // handed over as UTF-8. The check mark in the other reply does not exist there and forces UTF-8.
  addReply(GENERAL, "J\xC3\xB6rg", "caf\xC3\xA9", 2, 0, nullptr, "2.002", "caf\xC3\xA9 only\n",
           TextCoding::Utf8);
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  FileSet files = replyPacketFiles();
  std::string unicode, plain;
  for (const std::string& name : files.names()) {
    if (lower(name) == "2.001") unicode = files.get(name);
    if (lower(name) == "2.002") plain = files.get(name);
  }
  // The CHRS line is put in front of the text when it is packed, and it gets a carriage return and
  // line feed like the other lines.
  EXPECT_EQ(unicode,
            "\x01"
            "CHRS: UTF-8 4\r\nGr\xC3\xBC\xC3\x9F"
            "e " +
                check + "\r\n");
  // The letter é takes the two bytes C3 A9 in UTF-8 and the single byte 82 in code page 437.
  EXPECT_EQ(plain, "caf\x82 only\r\n");
  std::string upl;
  for (const std::string& name : files.names())
    if (lower(name) == "mybbs.upl") upl = files.get(name);
  // Stops here if a record is missing, since substr throws when its start lies beyond the end of
  // the string.
  ASSERT_GE(upl.size(), 256u + 2 * 320u);
  // The recipient starts at offset 36 of a record and uses the coding of its own text: five bytes
  // and a zero here, four bytes and a zero in the second record, where ö is 94.
  EXPECT_EQ(upl.substr(256 + 36, 6), std::string("J\xC3\xB6rg\0", 6)) << "the UTF-8 reply's To";
  EXPECT_EQ(upl.substr(256 + 320 + 36, 5), std::string("J\x94rg\0", 5)) << "in code page 437";
  close();
  orvtest::removeAll(home.path("work/2.001"));
  orvtest::removeAll(home.path("work/2.002"));

  openPacket(true);
  LetterSet& set = replyLetters();
  ASSERT_EQ(set.count(), 2);
  set.select(0);
  // The CHRS line is taken out again on the way back. It shows only in coding(), so editing and
  // packing the reply again does not pile up such lines.
  EXPECT_EQ(set.body(),
            "Gr\xC3\xBC\xC3\x9F"
            "e " +
                check);
  EXPECT_EQ(set.coding(), TextCoding::Utf8);
  EXPECT_EQ(set.to(), "J\xC3\xB6rg");
  set.select(1);
  EXPECT_EQ(set.body(), "caf\x82 only");
  EXPECT_EQ(set.coding(), TextCoding::Cp437);
}

// Without an upload file the replies come from the .upi and .net files. Those keep netmail apart
// from ordinary replies, so the order of writing is lost and netmail is listed first.
TEST_F(BlueWaveReplies, AnOldStylePacketIsReadNetmailFirst) {
  BlueWaveReplyPacket old;
  old.writeUpl = false;
  // Capital names check that the files of the packet are found whatever their case.
  old.upperCaseNames = true;
  auto& first = old.reply("GENERAL", "ALL", "Ordinary", "First\nreply\n");
  first.isPrivate = true;
  auto& net = old.reply("NETMAIL", "ANN", "Netmail", "Second\n");
  net.netmail = true;
  net.destZone = 2;
  net.destNet = 240;
  net.destNode = 1;
  net.destPoint = 3;
  net.attributes = ATTR_KILLSENT;
  net.isPrivate = true;
  net.replyTo = 5;
  ASSERT_TRUE(Archiver::writePacket(BlueWaveReplyPacketBuilder(old).files(), ArchiveKind::Zip,
                                    home.path("orvnd/up/MYBBS.new"))
                  .ok());
  openPacket();
  LetterSet& set = replyLetters();
  ASSERT_EQ(set.count(), 2);
  set.select(0);
  EXPECT_EQ(set.subject(), "Netmail");
  // The private bit and the other attributes are stored apart and are joined again in the letter's
  // attributes.
  EXPECT_EQ(set.attributes(), ATTR_PRIVATE | ATTR_KILLSENT);
  EXPECT_EQ(set.replyTo(), 5);
  EXPECT_EQ(set.netAddress().format(false), std::optional<std::string>("2:240/1.3"));
  EXPECT_EQ(set.globalArea(), NETMAIL);
  EXPECT_EQ(set.body(), "Second");
  set.select(1);
  EXPECT_EQ(set.subject(), "Ordinary");
  EXPECT_EQ(set.attributes(), ATTR_PRIVATE);
  EXPECT_EQ(set.globalArea(), GENERAL);
  EXPECT_EQ(set.body(), "First\nreply");
  // Reply 1 is the netmail, but its text keeps the name it had in the packet, where it was the
  // second one written. List order and file numbers need not agree.
  EXPECT_EQ(home.core().drivers()->replyDriver()->getReplyFile(1, -1),
            home.path("work/REPLY002.TXT"));
  EXPECT_EQ(readWhole(home.path("work/REPLY001.TXT")), "First\nreply\n");
}

// On a file system that tells case apart, MYBBS.NEW and MYBBS.new are two files. The existing name
// has to be used again, or the next opening would find two reply packets.
TEST_F(BlueWaveReplies, APacketStoredInCapitalsKeepsItsName) {
  BlueWaveReplyPacket old;
  old.reply("GENERAL", "ALL", "Earlier", "Earlier reply\n").fileName = "2.001";
  ASSERT_TRUE(Archiver::writePacket(BlueWaveReplyPacketBuilder(old).files(), ArchiveKind::Zip,
                                    home.path("orvnd/up/MYBBS.NEW"))
                  .ok());
  openPacket();
  ASSERT_EQ(areas().info(0).letterCount(), 1);
  addReply(GENERAL, "ALL", "Later", 0, 0, nullptr, "2.002", "Later reply\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  EXPECT_EQ(sortedNames(home.replyDir()), std::vector<std::string>{"MYBBS.NEW"});
  FileSet files = replyPacketFiles("MYBBS.NEW");
  // Two records: the earlier reply was read in and written again beside the new one.
  EXPECT_EQ(files.get("MYBBS.upl").size(), 256u + 2 * 320u);
  EXPECT_EQ(files.get("2.001"), "Earlier reply\r\n");
  EXPECT_EQ(files.get("2.002"), "Later reply\r\n");
}

TEST_F(BlueWaveReplies, ASaveOfAReopenedPacketCarriesOnlyWhatItWrites) {
  // An earlier reply packet with a file this reader never reads (a file
  // request, say) and a text no record names.
  BlueWaveReplyPacket old;
  old.reply("GENERAL", "ALL", "Earlier", "Earlier reply\n").fileName = "2.001";
  FileSet earlier = BlueWaveReplyPacketBuilder(old).files();
  earlier.put("MYBBS.REQ", "SOMEFILE.ZIP\r\n").put("9.001", "Orphan text\r\n");
  ASSERT_TRUE(
      Archiver::writePacket(earlier, ArchiveKind::Zip, home.path("orvnd/up/MYBBS.new")).ok());
  openPacket();
  ASSERT_EQ(areas().info(0).letterCount(), 1);
  // Opening the packet unpacks it for reading and leaves nothing in the staging directory. Files
  // that stayed there would be packed with the next save.
  EXPECT_EQ(sortedNames(home.upwork()), std::vector<std::string>{});
  addReply(GENERAL, "ALL", "Later", 0, 0, nullptr, "2.002", "Later reply\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  // Neither the request file nor the text without a record is left: the archive is built anew from
  // the known replies and not added to.
  EXPECT_EQ(replyPacketFiles().names(),
            (std::vector<std::string>{"2.001", "2.002", "MYBBS.upi", "MYBBS.upl"}));
  close();
}

// Killing a reply removes its work file at once, while the packet changes only with the next
// makeReplyPacket(). With no replies left, that call deletes the packet instead of writing an
// empty one.
TEST_F(BlueWaveReplies, DeletingTheLastReplyDeletesThePacket) {
  openPacket();
  addReply(GENERAL, "ALL", "Hello", 0, 0, nullptr, "2.001", "Hi\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  ASSERT_TRUE(exists(home.path("orvnd/up/MYBBS.new")));
  // The argument is the reply number, which starts at 1, and not an index.
  areas().killReply(1);
  EXPECT_FALSE(exists(home.path("work/2.001")));
  EXPECT_EQ(areas().info(0).letterCount(), 0);
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  EXPECT_FALSE(exists(home.path("orvnd/up/MYBBS.new")));
  EXPECT_TRUE(areas().makeReplyPacket().ok());  // nothing to delete is no failure
}

TEST_F(BlueWaveReplies, AFailedWriteKeepsThePreviousPacket) {
  openPacket();
  addReply(GENERAL, "ALL", "Hello", 0, 0, nullptr, "2.001", "Hi\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  std::string before = readWhole(home.path("orvnd/up/MYBBS.new"));
  addReply(GENERAL, "ALL", "Again", 0, 0, nullptr, "2.002", "Again\n");
  // The text no longer has the length it was stored with.
  writeWhole(home.path("work/2.002"), "Again, longer\n");
  // The reply was stored with 6 bytes and the file now has 14. The mismatch stops the packing
  // before the existing packet is touched.
  EXPECT_FALSE(areas().makeReplyPacket().ok());
  EXPECT_EQ(readWhole(home.path("orvnd/up/MYBBS.new")), before);
  // No half-written archive is left beside the old packet, and the staging directory below is
  // empty as well.
  EXPECT_EQ(sortedNames(home.replyDir()), std::vector<std::string>{"MYBBS.new"});
  EXPECT_EQ(sortedNames(home.upwork()).size(), 0u);
}

TEST_F(BlueWaveReplies, ReopenedFromTheReplyManagerTheAreasAreEmpty) {
  // The option has to be set before the packet is opened, as it changes the list of areas that
  // opening builds.
  home.options().set(SLOT_PERSONAL_AREA, "Yes");
  openPacket();
  ASSERT_EQ(areas().count(), 5);  // with the personal area before the others
  // The personal area moves the packet's areas up by one, so GENERAL is 3 here instead of 2.
  addReply(GENERAL + 1, "ALL", "Hello", 0, 0, nullptr, "2.001", "Hi\n");
  ASSERT_TRUE(areas().makeReplyPacket().ok());
  close();
  // With the mail packet gone, the area list can only come from what was kept for the reply
  // packet.
  orvtest::removeAll(home.path("orvnd/down/MYBBS.SU1"));

  ASSERT_TRUE(home.core().openReply(Unpacker::infoNameFor("MYBBS.new")).ok());
  EXPECT_EQ(home.core().kind(), ServiceKind::Reply);
  ASSERT_EQ(areas().count(), 4);  // no personal area
  EXPECT_EQ(areas().info(0).letterCount(), 1);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(areas().info(i).letterCount(), 0) << i;
    // The areas are listed so that replies can be assigned to them, but none counts as active
    // because there are no letters to read.
    EXPECT_EQ(areas().info(i).flags() & AREA_ACTIVE, 0u) << i;
  }
  EXPECT_EQ(areas().info(GENERAL).name(), "GENERAL");
  LetterSet& set = replyLetters();
  ASSERT_EQ(set.count(), 1);
  // Added under number 3, the reply comes back under 2: the area is found anew in a list without
  // the personal area.
  EXPECT_EQ(set.globalArea(), GENERAL);
  EXPECT_EQ(set.body(), "Hi");
}

TEST_F(BlueWaveReplies, DamagedReplyPacketsAreRefused) {
  // A record that names a text file outside "upwork".
  BlueWaveReplyPacket escaping;
  escaping.reply("GENERAL", "ALL", "Out", "text\n");
  FileSet outside = BlueWaveReplyPacketBuilder(escaping).files();
  // The name field starts at offset 164 of the first record and has 13 bytes. Seven letters and
  // six zeros fill it exactly, so the file keeps its size and only the name is wrong.
  outside.find("MYBBS.upl")->replace(256 + 164, 13, std::string("../evil") + std::string(6, '\0'));
  BlueWaveReplyPacket missingText;
  missingText.reply("GENERAL", "ALL", "Gone", "text\n");
  FileSet noText = BlueWaveReplyPacketBuilder(missingText).files();
  // REPLY001.TXT is the name the builder gives the first text when none is set. The record still
  // names it, but the file is missing.
  noText.remove("REPLY001.TXT");
  BlueWaveReplyPacket noIndex;
  // With neither an upload file nor a .upi file, nothing lists the replies, which gives a message
  // of its own.
  noIndex.writeUpl = false;
  noIndex.writeUpi = false;
  noIndex.reply("GENERAL", "ALL", "x", "text\n");
  struct {
    FileSet files;
    const char* message;
  } cases[] = {
      {outside, "Could not get reply."},
      {noText, "Could not get reply."},
      {BlueWaveReplyPacketBuilder(noIndex).files(), "Could not open reply file."},
  };
  // The mail packet itself is sound, so a refusal below can only come from the reply packet.
  ASSERT_TRUE(Archiver::writePacket(BlueWavePacketBuilder(packet()).files(), ArchiveKind::Zip,
                                    home.path("orvnd/down/MYBBS.SU1"))
                  .ok());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    removeAll(home.path("orvnd/up/MYBBS.new"));
    ASSERT_TRUE(
        Archiver::writePacket(c.files, ArchiveKind::Zip, home.path("orvnd/up/MYBBS.new")).ok());
    // Kept to show that a refused packet is not rewritten or deleted: the replies in it may exist
    // nowhere else.
    const std::string before = orvtest::readWhole(home.path("orvnd/up/MYBBS.new"));
    // Said, naming the reply packet, which stays as it was; nothing opens.
    Status s = home.core().openPacket("MYBBS.SU1");
    EXPECT_EQ(s.message(), std::string(c.message) + " (" + home.path("orvnd/up/MYBBS.new") + ")");
    // The whole opening is refused. Going on without the replies would let the next save replace
    // the packet.
    EXPECT_EQ(home.core().areas(), nullptr);
    EXPECT_EQ(orvtest::readWhole(home.path("orvnd/up/MYBBS.new")), before);
    home.core().close();
  }
  EXPECT_FALSE(exists(home.path("evil")));
}

TEST_F(BlueWaveReplies, KillingAReplyThatDoesNotExistKillsNothing) {
  openPacket();
  areas().killReply(1);
  // killReply() returns nothing, so the failure is left with the driver set and fetched from
  // there.
  EXPECT_EQ(home.core().drivers()->takeFailure().message(), "Could not kill letter.");
}

}  // namespace
