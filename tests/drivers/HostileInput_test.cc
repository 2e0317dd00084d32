// Packets that try to reach outside the reader's directories: names with
// shell characters, archives with "../", absolute and symbolic-link entries,
// BBS identifiers, base names and area numbers holding "/" or "..". Opened,
// read, saved and replied to on the real archivers.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "config/Config.h"
#include "mail/AreaSet.h"
#include "mail/MailCore.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "tests/support/Archiver.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/CoreHome.h"
#include "tests/support/QwkPacket.h"

using namespace orv;

namespace {

using namespace orvtest;
using std::string;

// Every path below dir (directories with a trailing "/"), links not followed.
void listTree(const string& dir, const string& prefix, std::set<string>* out) {
  std::vector<string> names;
  if (!platform::listDirectory(dir, &names)) return;
  for (const string& n : names) {
    string path = dir + "/" + n;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      out->insert(prefix + n + "/");
      listTree(path, prefix + n + "/", out);
    } else {
      out->insert(prefix + n);
    }
  }
}

std::set<string> tree(const string& dir) {
  std::set<string> out;
  listTree(dir, "", &out);
  return out;
}

// Entries of after that are not in before and lie outside the directories
// the reader may write in (prefixes relative to the home).
std::vector<string> strayEntries(const std::set<string>& before, const std::set<string>& after) {
  static const char* const allowed[] = {"orvnd/down/",    "orvnd/up/",    "orvnd/inf/",
                                        "work/downwork/", "work/upwork/", "work/infwork/",
                                        "work/"};
  std::vector<string> out;
  for (const string& e : after) {
    if (before.count(e)) continue;
    bool ok = false;
    for (const char* a : allowed) {
      string p = a;
      // Directly inside one of them (no subdirectory of packet data).
      if (e.compare(0, p.size(), p) == 0 && e.find('/', p.size()) == string::npos) ok = true;
    }
    if (!ok) out.push_back(e);
  }
  return out;
}

QwkPacket qwkPacket(const string& bbsId = "MYBBS") {
  QwkPacket p;
  p.bbsId = bbsId;
  p.conference(0, "Main").conference(1, "General");
  p.letter(0, "SAM", "ALL", "Welcome", "Welcome to the board.");
  p.letter(1, "JANE", "JOHN DOE", "Hello", "Hello John.");
  return p;
}

// --- archives written byte by byte, with entries no archiver would make ---

uint32_t crc32(const string& data) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

uint16_t crc16(const string& data) {
  uint16_t c = 0;
  for (unsigned char b : data) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = static_cast<uint16_t>((c >> 1) ^ (0xA001u & (0u - (c & 1))));
  }
  return c;
}

void le16(string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void le32(string& s, uint32_t v) {
  le16(s, v & 0xFFFF);
  le16(s, v >> 16);
}

struct Entry {
  string name;
  string data;  // the link target for a link
  bool link = false;
};

// A zip archive of stored entries; links carry Unix link attributes.
string zipArchive(const std::vector<Entry>& entries) {
  string out, central;
  for (const Entry& e : entries) {
    uint32_t offset = static_cast<uint32_t>(out.size());
    uint32_t crc = crc32(e.data);
    string local = "PK\x03\x04";
    le16(local, 10);    // version needed
    le16(local, 0);     // flags
    le16(local, 0);     // stored
    le16(local, 0);     // time
    le16(local, 0x21);  // date
    le32(local, crc);
    le32(local, static_cast<uint32_t>(e.data.size()));
    le32(local, static_cast<uint32_t>(e.data.size()));
    le16(local, static_cast<unsigned>(e.name.size()));
    le16(local, 0);
    out += local + e.name + e.data;
    string c = "PK\x01\x02";
    le16(c, (3 << 8) | 20);  // made on Unix
    le16(c, 10);
    le16(c, 0);
    le16(c, 0);
    le16(c, 0);
    le16(c, 0x21);
    le32(c, crc);
    le32(c, static_cast<uint32_t>(e.data.size()));
    le32(c, static_cast<uint32_t>(e.data.size()));
    le16(c, static_cast<unsigned>(e.name.size()));
    le16(c, 0);
    le16(c, 0);
    le16(c, 0);
    le16(c, 0);
    le32(c, (e.link ? 0120777u : 0100644u) << 16);
    le32(c, offset);
    central += c + e.name;
  }
  string end = "PK\x05\x06";
  le16(end, 0);
  le16(end, 0);
  le16(end, static_cast<unsigned>(entries.size()));
  le16(end, static_cast<unsigned>(entries.size()));
  le32(end, static_cast<uint32_t>(central.size()));
  le32(end, static_cast<uint32_t>(out.size()));
  le16(end, 0);
  return out + central + end;
}

// An lha archive with level-0 headers and stored (-lh0-) entries.
string lhaArchive(const std::vector<Entry>& entries) {
  string out;
  for (const Entry& e : entries) {
    string h = "-lh0-";
    le32(h, static_cast<uint32_t>(e.data.size()));
    le32(h, static_cast<uint32_t>(e.data.size()));
    le32(h, 0x58210000u);  // DOS time
    h += '\x20';           // attribute
    h += '\0';             // level 0
    h += static_cast<char>(e.name.size());
    h += e.name;
    le16(h, crc16(e.data));
    unsigned sum = 0;
    for (unsigned char b : h) sum += b;
    out += static_cast<char>(h.size());
    out += static_cast<char>(sum & 0xFF);
    out += h + e.data;
  }
  return out + string(1, '\0');
}

std::vector<Entry> packetEntries(const QwkPacket& p) {
  std::vector<Entry> out;
  FileSet files = QwkPacketBuilder(p).files();
  for (const NamedFile& f : files.files()) out.push_back({f.name, f.bytes});
  return out;
}

class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    home.options().set(SLOT_USER_NAME, "John Doe");
    outsideDir = home.makeDir("outside");
    target = home.put("outside/target", "original");
  }

  // A reply written in area 1 and the reply packet made.
  bool replyAndSave() {
    AreaSet& areas = *home.core().areas();
    // Every reply has a text file of its own, as composition makes them.
    string text = home.put("work/reply" + std::to_string(++replies) + ".txt", "A reply.\n");
    areas.addReply(PendingLetter{1, "JOHN DOE", "JANE", "Re: Hello", 0, 0, false, {}, text}, 9);
    return areas.makeReplyPacket().ok();
  }

  void expectOutsideUntouched(const string& what) {
    EXPECT_EQ(home.read("outside/target"), "original") << what;
    EXPECT_EQ(tree(outsideDir), std::set<string>{"target"}) << what;
  }

  CoreHome home;
  string outsideDir;
  string target;
  int replies = 0;
};

TEST_F(HostileInput, PacketNamesWithShellCharactersRunNothing) {
  const string name = "a;touch X;b $(touch Y)`touch Z`.qwk";
  for (ArchiveKind kind : {ArchiveKind::Zip, ArchiveKind::Arj, ArchiveKind::Lha}) {
    if (!Archiver::available(kind)) continue;
    string what = Archiver::kindName(kind);
    ToolResult made = Archiver::writePacket(QwkPacketBuilder(qwkPacket()).files(), kind,
                                            home.packetDir() + "/" + name);
    ASSERT_TRUE(made.ok()) << made.message;
    std::set<string> before = tree(home.root());
    ASSERT_TRUE(home.core().openPacket(name).ok()) << what;
    EXPECT_GE(home.core().areas()->count(), 3) << what;
    EXPECT_TRUE(home.core().saveLastread().ok()) << what;
    EXPECT_TRUE(replyAndSave()) << what;
    home.core().close();
    for (const string& e : tree(home.root())) {
      string base = e.substr(e.rfind('/', e.size() - 2) + 1);
      EXPECT_TRUE(base != "X" && base != "Y" && base != "Z" && base != "b") << what << ": " << e;
    }
    EXPECT_EQ(strayEntries(before, tree(home.root())), std::vector<string>{}) << what;
    EXPECT_TRUE(platform::isRegularEntry(home.packetDir() + "/" + name)) << what;
    for (const char* n : {"X", "Y", "Z"}) EXPECT_NE(::access(n, F_OK), 0) << n;
    platform::removeFile(home.packetDir() + "/" + name);
  }
}

TEST_F(HostileInput, ArchiveEntriesStayInTheWorkDirectory) {
  // Entries with "../", an absolute path, a path that climbs out, and links:
  // one named like the status file the reader writes later (MYBBS.xti), one
  // to a directory.
  auto hostile = [&](std::vector<Entry> entries) {
    entries.push_back({"../escape1.txt", "escaped"});
    entries.push_back({outsideDir + "/escape2.txt", "escaped"});
    entries.push_back({"sub/../../../outside/escape3.txt", "escaped"});
    return entries;
  };
  struct Case {
    const char* what;
    string archive;
  } cases[] = {
      {"zip with paths", zipArchive(hostile(packetEntries(qwkPacket())))},
      {"zip with links", zipArchive([&] {
         std::vector<Entry> e = packetEntries(qwkPacket());
         e.push_back({"MYBBS.XTI", target, true});
         e.push_back({"MYBBS.xti", target, true});
         e.push_back({"dir", outsideDir, true});
         return e;
       }())},
      {"lha with paths", lhaArchive(hostile(packetEntries(qwkPacket())))},
  };
  // Unpacked by the reader itself (the default commands), and by the
  // archivers through configured commands.
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured ? "configured commands" : "default commands");
    home.options().set(SLOT_ZIP_UNCOMPRESS, configured ? "unzip -qq -o -j" : "unzip -j -o -qq");
    home.options().set(SLOT_LHA_UNCOMPRESS, configured ? "lhasa xifq" : "lhasa -eifq");
    for (const Case& c : cases) {
      home.put("orvnd/down/HOSTILE.PKT", c.archive);
      std::set<string> before = tree(home.root());
      Status opened = home.core().openPacket("HOSTILE.PKT");
      if (opened.ok()) {
        EXPECT_GE(home.core().areas()->count(), 3) << c.what;
        EXPECT_TRUE(home.core().saveLastread().ok()) << c.what;
        EXPECT_TRUE(replyAndSave()) << c.what;
      }
      // Whatever the archiver made of it, only plain files are left.
      for (const string& e : tree(home.downwork()))
        EXPECT_TRUE(platform::isRegularEntry(home.downwork() + "/" + e)) << c.what << ": " << e;
      home.core().close();
      expectOutsideUntouched(c.what);
      EXPECT_EQ(strayEntries(before, tree(home.root())), std::vector<string>{}) << c.what;
    }
  }
}

TEST_F(HostileInput, IdentifiersWithPathCharactersStayNames) {
  // BBS identifiers of QWK packets (at most 8 characters), and Blue Wave
  // packet identifiers (base names), area numbers and tags.
  for (const string& id : {string("../../EV"), string("/tmp/EV"), string(".."), string("a/../b")}) {
    QwkPacket p = qwkPacket(id);
    ASSERT_TRUE(Archiver::writePacket(QwkPacketBuilder(p).files(), ArchiveKind::Zip,
                                      home.packetDir() + "/ID.QWK")
                    .ok());
    std::set<string> before = tree(home.root());
    ASSERT_TRUE(home.core().openPacket("ID.QWK").ok()) << id;
    EXPECT_TRUE(home.core().saveLastread().ok()) << id;
    EXPECT_TRUE(replyAndSave()) << id;
    home.core().close();
    EXPECT_EQ(strayEntries(before, tree(home.root())), std::vector<string>{}) << id;
    EXPECT_NE(::access("/tmp/EV.xti", F_OK), 0);
    EXPECT_NE(::access("/tmp/EV.rep", F_OK), 0);
  }
  for (const string& id : {string("../../EV"), string("/tmp/EV"), string("..")}) {
    BlueWavePacket p;
    p.packetId = id;
    p.area("../..", "/etc", "Climbing").canPost = true;
    p.area("1", "..", "Dots");
    p.letter("../..", "SAM", "JOHN DOE", "Hello", "Hello.");
    p.letter("1", "SAM", "ALL", "Hi", "Hi.");
    ASSERT_TRUE(Archiver::writePacket(BlueWavePacketBuilder(p).files(), ArchiveKind::Zip,
                                      home.packetDir() + "/ID.QWK")
                    .ok());
    std::set<string> before = tree(home.root());
    Status opened = home.core().openPacket("ID.QWK");
    if (opened.ok()) {
      EXPECT_TRUE(home.core().saveLastread().ok()) << id;
      EXPECT_TRUE(replyAndSave()) << id;
    }
    home.core().close();
    EXPECT_EQ(strayEntries(before, tree(home.root())), std::vector<string>{}) << id;
    EXPECT_NE(::access("/tmp/EV.new", F_OK), 0);
  }
}

}  // namespace
