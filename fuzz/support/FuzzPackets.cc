// Orvandel - fuzz/support/FuzzPackets.cc

#include "fuzz/support/FuzzPackets.h"

#include <cstdint>
#include <cstdio>

#include "core/RescueList.h"
#include "tests/support/BlueWavePacket.h"
#include "tests/support/BlueWaveReplyPacket.h"
#include "tests/support/HudsonBase.h"
#include "tests/support/JamArea.h"
#include "tests/support/Mbox.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/QwkReplyPacket.h"

using namespace orv;

using namespace orvtest;

namespace fuzzpackets {

namespace {

// Builds small inputs in memory, as file lists or as plain strings, for seeds and for the fixed
// packets some targets open. The packet and message base makers describe letters to a test builder
// and turn its FileSet into fuzz files through toFiles(); the other formats are mostly written out
// byte by byte. A maker with a variant number returns an empty result past its last variant, so a
// caller can count upward until nothing comes back. Variants usually keep the basic content and
// change names, flags or lengths.
Files toFiles(const FileSet& set) {
  Files out;
  for (const NamedFile& f : set.files()) out.push_back({f.name, f.bytes});
  return out;
}

// One body shared by several formats: a kludge line, quotes with and without initials, a paragraph
// longer than 80 columns, a tagline, a tear line and an origin line.
const char kQuoted[] =
    "\x01MSGID: 1:234/5 12345678\nHello Sam,\n\n SS> quoted line\n> another\n\n"
    "A longer line of text that has to be wrapped somewhere because it is longer than the "
    "screen is wide.\n... tagline here\n--- tear\n * Origin: Test (1:234/5)\n";

}  // namespace

// Variant 0 is the plain packet; 1 to 3 start from the same four letters and each change it in
// their own way, so an edit to the common part reaches all four.
Files qwkPacket(int v) {
  if (v > 3) return {};
  QwkPacket p;
  p.conference(0, "Main Board").conference(1, "General").conference(5, "Netmail");
  p.letter(0, "SAM SYSOP", "ALL", "Welcome", "Welcome to the board.\nBye.");
  p.letter(1, "JANE", "JOHN DOE", "RE: Hello", kQuoted).status = '*';
  p.letter(5, "BOB", "ALL", "Empty", "");
  // The literal is split after \x01 because C is a hex digit and would otherwise be read as part
  // of the escape.
  p.letter(1, "SAM", "ALL", "Latin",
           "\x01"
           "CHRS: LATIN-1 2\ncaf\xe9\n");
  if (v == 1) p.indexFiles = false;
  if (v == 2) {
    p.paddedIndexNames = false;
    p.upperCaseNames = false;
    // Conference 7 is not among the declared 0, 1 and 5, so this letter belongs to no listed area.
    p.letter(7, "X", "JOHN DOE", "stray", "in no conference");
  }
  if (v == 3) {
    // As Synchronet packs it: netmail in conference 0 with an attached
    // file, HEADERS.DAT with SenderNetAddr and Format, area rules, a poll,
    // lone CRs and QWKE and kludge lines.
    p.letter(0, "FRANK@2:345/6.7", "JOHN DOE", "REPORT.TXT", "one\rtwo\n").headerLines = {
        "Sender: FRANK", "SenderNetAddr: 2:345/6.7", "Format = flowed", "Utf8 = false"};
    p.letter(1, "ANN", "ALL", "Long",
             "Subject: A subject too long for the header\n@MSGID: <1@x>\nx\n");
    // The builder's set is taken out here, since the files below are added by hand; the later
    // return would build the packet without them.
    FileSet files = QwkPacketBuilder(p).files();
    files.put("REPORT.TXT", "attached\n");
    // The rules name areas 1 and 5, both declared as conferences above.
    files.put("TOREADER.EXT", "AREA 1 aPwL\r\nAREA 5 aOrL\r\n");
    // The vote's In-Reply-To repeats the poll's id <1@x>, which ties the two together; the vote
    // has the id <2@x> itself.
    files.put("VOTING.DAT",
              "[poll:<1@x>]\r\nSender: SAM\r\nSubject: Colour?\r\nPollAnswer0: Red\r\n"
              "Conference: 1\r\n[vote:<2@x>]\r\nIn-Reply-To: <1@x>\r\nVotes: 1\r\n");
    return toFiles(files);
  }
  return toFiles(QwkPacketBuilder(p).files());
}

Files blueWavePacket(int v) {
  if (v > 1) return {};
  BlueWavePacket p;
  p.area("1", "GENERAL", "General talk");
  p.area("2", "NETMAIL", "Netmail").netmail = true;
  p.area("3", "EMPTY", "Nothing here");
  p.letter("1", "SAM SYSOP", "ALL", "Welcome", "Welcome.\nBye.");
  p.letter("1", "JANE", "JOHN DOE", "Hello", kQuoted);
  p.letter("2", "BOB", "JOHNNY", "Net", "netmail text").zone = 1;
  // The letters stay the same here; only the way the builder writes them changes.
  if (v == 1) {
    p.mixForEmptyAreas = true;
    p.upperCaseNames = false;
    p.areaLength = 100;
  }
  return toFiles(BlueWavePacketBuilder(p).files());
}

Files hudsonBase(int v) {
  if (v > 1) return {};
  HudsonBase b;
  // Board 7 has an empty name but still receives a message below, so a reader meets letters in a
  // nameless board.
  b.board(1, "LOCAL").board(2, "NETMAIL").board(7, "");
  b.message(1, "SYSOP", "ALL", "Welcome", "Hello all.\nBye.");
  b.message(1, "JANE", "JOHN DOE", "Hi", kQuoted);
  b.message(2, "BOB", "JOHN DOE", "Net", "netmail").msgAttributes = 0x04;
  b.message(7, "X", "Y", "Deleted", "gone").deleted = true;
  if (v == 1) {
    b.writeLastRead = false;
    b.upperCaseNames = false;
    // With no break in it, the text does not fit one 255-character text record of a Hudson base:
    // 700 takes three, as 255 + 255 + 190.
    b.message(1, "LONG", "ALL", "Long", std::string(700, 'x'));
  }
  FileSet set = HudsonBaseBuilder(b).files();
  Files out = toFiles(set);
  // The Hudson target points its option at "areas.bbs", which a case-sensitive file system would
  // not match with AREAS.BBS. A name already in lower case passes unchanged.
  for (fuzzinput::File& f : out)
    if (f.name == "AREAS.BBS") f.name = "areas.bbs";
  return out;
}

Files jamBase(int v) {
  if (v > 1) return {};
  JamArea general;
  // Each reference is used up before the next message() call on the same area, so nothing here
  // relies on it staying valid while the area grows.
  JamArea::Message& a = general.message("Sysop", "All", "Welcome", "Hello all.\nBye.\n");
  a.msgid = "2:240/1 00000001";
  a.origin = "2:240/1";
  a.reply1st = 2;
  a.kludge("CHRS: LATIN-1 2");
  JamArea::Message& b = general.message("Jane", "John Doe", "Re: Welcome", kQuoted);
  // Links the reply back to message 1, whose reply1st names message 2; replyid repeats the msgid
  // of that first message.
  b.replyTo = 1;
  b.replyid = "2:240/1 00000001";
  b.subfields.emplace_back(2001u, "240/1 2");
  b.subfields.emplace_back(2002u, "240/1");
  general.message("X", "Y", "Deleted", "gone\n").attribute |= kJamDeleted;
  // The name is the user name the JAM target sets, so the record can be matched to the reader's
  // user.
  general.lastRead = {{"John Doe", 1, 2}};
  JamArea netmail;
  JamArea::Message& n = netmail.message("Bob", "John Doe", "Net", "netmail\n");
  n.attribute = kJamTypeNet | kJamPrivate;
  n.origin = "1:2/3.4";
  // This is the address the JAM target sets when its second switch is on, so the letter is then
  // addressed to the user's own address.
  n.destination = "2:240/1.5";
  n.subfields.emplace_back(8u, "20240115120000 1:2/3");
  if (v == 1) {
    general.baseMsgNum = 100;
    general.lineEnd = "\r\n";
    general.message("LONG", "ALL", "Long", std::string(700, 'x')).indexed = false;
    netmail.writeLastRead = false;
  }
  FileSet set = JamAreaBuilder(general).files("general");
  // The two bases have different stems, general and netmail, so their files can share one
  // directory.
  set.merge(JamAreaBuilder(netmail).files("netmail"));
  return toFiles(set);
}

std::string mailbox(int v) {
  if (v > 2) return {};
  Mbox box;
  // The MIME variant returns from its own branch, so the preamble and line-end settings below
  // concern only variants 0 and 1.
  if (v == 2) {
    // MIME: parts in parts, encodings, charsets, an enclosed letter, HTML.
    Mbox::Letter& m = box.letter(
        "=?utf-8?q?J=C3=B6rg?= <j@example.de>", "\"Doe, John\" <john@example.org>",
        "=?iso-8859-1?b?R3L832U=?=",
        "--a\nContent-Type: multipart/alternative; boundary=b\n\n"
        "--b\nContent-Type: text/plain; charset=windows-1252\n"
        "Content-Transfer-Encoding: quoted-printable\n\n=93soft=\nbreak=94\n"
        "--b\nContent-Type: text/html\n\n<p>x &amp; <a href=\"http://x\">y</a></p>\n--b--\n"
        "--a\nContent-Type: message/rfc822\n\nFrom: a@x\nSubject: inner\n\ninner text\n"
        "--a\nContent-Type: application/pdf; name=r.pdf\n"
        "Content-Transfer-Encoding: base64\n\nJVBERi0=\n--a--\n");
    // The boundary must match the "--a" lines of the body; the inner boundary b is declared inside
    // the body itself.
    m.contentType = "multipart/mixed; boundary=a";
    m.extraHeaders.push_back("Message-ID: <1@example.org>");
    box.letter("a@example.org", "b@example.org", "html", "<html><body>Hi<br>there</body></html>\n")
        .contentType = "text/html; charset=utf-8";
    return MboxBuilder(box).text();
  }
  box.preamble = v == 1 ? "junk before the first letter\n" : "";
  box.crlf = v == 1;
  box.letter("Sam <sam@example.org>", "john@example.org", "Hello", "Hi John,\nFrom here.\n");
  Mbox::Letter& l = box.letter("\"Jane\" <jane@example.org>", "John Doe <john@example.org>",
                               "Re: Hello", "> quoted\nanswer\n");
  l.status = "RO";
  l.contentType = "text/plain; charset=ISO-8859-1";
  // The line feed and tab fold the header, so its value runs over two lines.
  l.extraHeaders.push_back("X-Long: a\n\tcontinued");
  return MboxBuilder(box).text();
}

Files qwkReplyPacket(int v) {
  if (v > 1) return {};
  QwkReplyPacket r;
  r.reply(1, "JANE", "Re: Hello", "Thanks.\nBye.\n").replyTo = 2;
  r.reply(5, "BOB", "private", "").isPrivate = true;
  // Area 99 is no conference of qwkPacket(0), so beside that packet this reply has no area to go
  // to.
  if (v == 1) r.reply(99, "ALL", "gone", std::string(300, 'y'));
  return toFiles(QwkReplyPacketBuilder(r).files());
}

Files blueWaveReplyPacket(int v) {
  if (v > 1) return {};
  BlueWaveReplyPacket r;
  r.reply("GENERAL", "JANE", "Re: Hello", "Thanks.\n").replyTo = 2;
  BlueWaveReplyPacket::Reply& n = r.reply("NETMAIL", "BOB", "Net", "netmail\n");
  n.netmail = true;
  // Together these fields form the destination 1:234/7.
  n.destZone = 1;
  n.destNet = 234;
  n.destNode = 7;
  if (v == 1) r.writeUpl = false;
  return toFiles(BlueWaveReplyPacketBuilder(r).files());
}

std::string statusFile(int v) {
  if (v > 1) return {};
  std::string out;
  // Eight pairs make 16 bytes: variant 0 gives 00 00, 01 00 in turn, variant 1 gives 05 01
  // throughout.
  for (int i = 0; i < 8; ++i) {
    out += static_cast<char>(v == 0 ? (i & 1) : 0x05);
    out += static_cast<char>(v == 0 ? 0 : 0x01);
  }
  return out;
}

std::string demoReplyFile(int v) {
  if (v > 1) return {};
  int count = v == 0 ? 1 : 2;
  char head[8];
  // The count is written as five digits, "00001" or "00002", which with the terminator fits the 8
  // bytes.
  std::snprintf(head, sizeof head, "%05d", count);
  std::string out = head;
  for (int i = 0; i < count; ++i) {
    std::string h(168, '\0');
    h.replace(0, 3, "You");
    h.replace(36, 3, "All");
    h.replace(72, 5, "Reply");
    h.replace(144, 21, "Jan 15, 2024   12:00:00");
    // The closing zero byte is added as a counted string, since appending the literal "\0" would
    // add nothing.
    out += h + "reply text\nsecond line\n" + std::string(1, '\0');
  }
  return out;
}

std::string infoFile(int v) {
  if (v > 1) return {};
  std::string header(256, '\0');
  header.replace(0, 5, "ovinf");
  header[5] = 2;
  header[6] = 2;  // plain: nothing to unpack
  header[7] = 0;
  header.replace(8, 3, "rep");
  header.replace(12, 9, "Test BBS");
  std::string coll;
  if (v == 0) {
    Files qwk = qwkPacket(0);
    std::string control, messages = "";
    for (const auto& f : qwk)
      if (f.name == "CONTROL.DAT") control = f.data;
    // Each entry is a name, a zero byte, the size in decimal, a colon and the data. The size is
    // taken from control itself, so the second name starts right after its last byte; messages.dat
    // has size 0 and no data.
    coll = "COLL2:CONTROL.DAT" + std::string(1, '\0') + std::to_string(control.size()) + ":" +
           control + "messages.dat" + std::string(1, '\0') + "0:";
  } else {
    coll = "COLL1:demo.pkt" + std::string(1, '\0') + "0:";
  }
  return header + coll;
}

std::string rcFile(int v) {
  if (v > 0) return {};
  // The colour values differ in form: separated by commas, by a blank, by "on", and one of commas
  // alone.
  return "# comment\n[Directories]\nhome: /tmp\nUserName: John Doe\nPersonalArea: Yes\n"
         "SortLettersBy: Subject\nStartupService: Packet\n"
         "LetterText: White, Black, Bold\nLetterQuote: Yellow Blue\nLetterTagline: ,,\n"
         "ListBar: Black on Cyan\n";
}

std::string ansiText(int v) {
  if (v > 0) return {};
  // The cursor position is saved, moved five columns to the right and restored; the last two
  // sequences carry = and ? after the bracket.
  return "\x1b[2J\x1b[1;33;44mHello\x1b[0m world\r\n\x1b[10;5H\x1b[31mred\x1b[s\x1b[5C"
         "\x1b[u\x1b[K\x1b[7mrev\x1b[30;40mblack\x1b[A\x1b[B\x1b[2D\x1b[=7h\x1b[?7l\n";
}

std::string letterText(int v) {
  if (v > 0) return {};
  // The 200 w's have no blank and exceed 128, the greatest width the layout target sets, so
  // wrapping at blanks alone cannot fit them.
  return std::string(kQuoted) + "\tTabbed\tline\n-- \nsig\n" + std::string(200, 'w') + "\n\n\n";
}

Files userFiles(int v) {
  if (v > 0) return {};
  std::string stats;
  for (uint32_t key : {1705320000u, 42u}) {
    // Five 32-bit values per key, low byte first: 40 becomes 28 00 00 00. Two keys give 2 * 5 * 4
    // = 40 bytes.
    for (uint32_t n : {key, 40u, 3u, 0u, 0u})
      for (int b = 0; b < 4; ++b) stats += static_cast<char>((n >> (8 * b)) & 0xFF);
  }
  // The data includes uneven endings on purpose of the parsers' edge cases: mixed line ends, an
  // empty tagline, a last tagline without a line feed, and a quote header that ends in a bare @.
  return {{"address.bk", "Alice Smith\n1:234/5.6\n\nBob\nbob@example.org\ncomment\n\n"},
          {"taglines", "First tagline\r\n\n" + std::string(200, 't') + "\nlast"},
          {"stats", stats},
          {"quote", "@O wrote to @R on @D about @S@N@f @F @t @T @@ @x @"}};
}

std::string rescueList() {
  RescuedReply a;
  a.replyPacket = "MYBBS.rep";
  a.areaNumber = "1";
  a.areaName = "General";
  a.from = "ALICE SMITH";
  a.to = "JOHN DOE";
  a.subject = "Re: Hello there";
  a.replyTo = 12;
  a.textFile = "R0001.txt";
  // Copied before the address and attributes are set, so the first record keeps their defaults and
  // the list holds both kinds.
  RescuedReply b = a;
  b.address = "2:250/1";
  b.attributes = 2;
  b.textFile = "R0002.txt";
  return formatRescueList({a, b});
}

std::string arjHeaders() {
  auto header = [](int fileType, uint32_t packed, uint32_t original) {
    std::string h(30, '\0');
    h[0] = 30;
    h[6] = static_cast<char>(fileType);
    // Both sizes are stored low byte first: 700 is 0x2BC and becomes BC 02 00 00.
    for (int i = 0; i < 4; ++i) {
      h[12 + i] = static_cast<char>((packed >> (8 * i)) & 0xFF);
      h[16 + i] = static_cast<char>((original >> (8 * i)) & 0xFF);
    }
    // The explicit length 4 keeps the zero byte of the literal; 1E 00 is the header size, 30,
    // matching the length of h.
    return std::string("\x60\xEA\x1E\x00", 4) + h + std::string(6, '\0');
  };
  // The packed size 5 must equal the number of z's, since the end mark with header size 0 is
  // looked for right after them.
  return header(2, 0, 0) + header(0, 5, 700) + "zzzzz" + std::string("\x60\xEA\x00\x00", 4);
}

}  // namespace fuzzpackets
