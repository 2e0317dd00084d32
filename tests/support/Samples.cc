// Orvandel - tests/support/Samples.cc

#include "tests/support/Samples.h"

namespace orvtest {

// Builds the content of the samples as records: a QWK packet, a Blue Wave packet, a Hudson message
// base, a mailbox and a QWK reply packet, plus the text of an address book. Nothing here reads a
// clock or a file; the content is set down in the code. Letters are appended first, then numbers,
// dates and flags are filled in through the reference that comes back. The samples lean on one
// another: the QWK reply answers a letter of the QWK packet under the same identifier, and the
// address book repeats addresses found in the letters.
QwkPacket sampleQwkPacket() {
  QwkPacket p;
  p.bbsName = "Harbour Light BBS";
  p.city = "Tidewater, ME";
  p.phone = "207-555-0142";
  p.sysop = "Mary Keel, Sysop";
  p.serial = "4711";
  p.bbsId = "HARBOUR";
  p.packetDate = "03-14-2024,19:30:00";
  // No letter below sets personal, so the rule compares its recipient with this name in any case:
  // meeting (1203) and answer (878) match and belong in personal.ndx. Change the name alone and
  // neither does.
  p.userName = "JOHN DOE";
  p.firstBlock = "Harbour Light BBS mail packet for JOHN DOE";
  // Numbers and places differ: the fourth conference is number 5. Letters name their conference by
  // number, so modem below uses 5 and not 3. highestConference stays unset, which stands for
  // conferences - 1, here 4 - 1 = 3.
  p.conference(0, "Main Board").conference(1, "General Chat").conference(2, "Programming");
  p.conference(5, "Trading Post");

  QwkPacket::Letter& welcome =
      p.letter(0, "MARY KEEL", "ALL", "Welcome aboard",
               "Welcome to Harbour Light BBS!\n"
               "\n"
               "A few notes for new callers:\n"
               "\n"
               "  1. Mail is exported every night at 02:00. Call after that for a fresh\n"
               "     packet.\n"
               "  2. Keep replies friendly. The Programming conference welcomes beginners.\n"
               "  3. Trading Post is for things you own and want to sell or swap. Please\n"
               "     put the price in the subject line.\n"
               "  4. Your reply packet is imported as soon as you upload it; you will see\n"
               "     your letters in the next packet.\n"
               "  5. The file areas are open to all callers with a ratio of 1:10.\n"
               "\n"
               "The board runs on a single line at 33600 baud. If you get a busy signal,\n"
               "try again in a few minutes; nobody stays on longer than an hour.\n"
               "\n"
               "Questions go to me, in Main Board or as a private letter.\n"
               "\n"
               "Happy reading,\n"
               "Mary\n"
               "\n"
               "--- \n"
               " * Origin: Harbour Light BBS, Tidewater (1:234/5)\n");
  // Without a number a letter takes its place in the packet, here 1. Set numbers let other letters
  // refer to them, and they rise within a conference: 1201 to 1203, then 877 and 878.
  welcome.number = 1001;
  welcome.date = "03-01-24";
  welcome.time = "09:15";

  QwkPacket::Letter& storm =
      p.letter(1, "ALICE BERG", "ALL", "Winter storm",
               "The radio says we will have another storm on Friday night. Last time the\n"
               "power was out for two days along the river road.\n"
               "\n"
               "Does anybody have a spare generator to lend? I can pay in coffee.\n"
               "\n"
               "Alice\n");
  storm.number = 1201;
  storm.date = "03-12-24";
  storm.time = "18:02";

  QwkPacket::Letter& reply =
      p.letter(1, "BOB CHEN", "ALICE BERG", "Re: Winter storm",
               " AB> Does anybody have a spare generator to lend? I can pay in coffee.\n"
               "\n"
               "Mine is small, but it will keep a freezer and a lamp going. I can bring it\n"
               "over on Thursday evening if the roads are clear.\n"
               "\n"
               "Bob\n"
               "\n"
               "... Backup not found: (A)bort, (R)etry, (P)anic\n"
               "--- \n");
  reply.number = 1202;
  // Must be the number given to storm above, in the same conference. The quote prefix in the text
  // holds the initials of storm's sender, so the two letters change together.
  reply.replyTo = 1201;
  reply.date = "03-12-24";
  reply.time = "21:47";

  QwkPacket::Letter& meeting =
      p.letter(1, "ERIN EVANS", "JOHN DOE", "Saturday meeting",
               "Hi John,\n"
               "\n"
               "the users' meeting is on Saturday at two, in the back room of the library.\n"
               "Could you bring the projector? I will bring cake.\n"
               "\n"
               "Erin\n");
  // Private and not yet read. sampleQwkReplies answers this letter, so its conference, number,
  // sender and subject have to stay in step with the reply there.
  meeting.status = '*';
  meeting.number = 1203;
  meeting.date = "03-13-24";
  meeting.time = "08:30";

  // Literals are broken where the character after a hex escape is itself a hex digit: \xDF
  // followed by e would be read as 0xDFE, too large for a char, and \x01 followed by C as 0x1C.
  // The bytes above 0x7F are Latin-1, as the CHRS control line at the start of the text declares.
  // 0xE3 must not be among them, since it stands for a line end in messages.dat.
  QwkPacket::Letter& zurich =
      p.letter(2, "KARL FISCHER", "ALL", "Greetings from Zurich",
               "\x01"
               "CHRS: LATIN-1 2\n"
               "Gr\xFC"
               "\xDF"
               "e aus Z\xFC"
               "rich!\n"
               "\n"
               "I am writing from a small caf\xE9 near the lake. The keyboard here has all\n"
               "the letters I need: \xE4 \xF6 \xFC \xC4 \xD6 \xDC \xDF, and even \xE9 \xE8 \xE0 "
               "\xE7 for my\n"
               "colleagues from Gen\xE8"
               "ve. A coffee costs 4.50 francs here, about 4 \xA3.\n"
               "\n"
               "Does your reader show these characters correctly?\n"
               "\n"
               "Karl\n"
               "--- \n");
  zurich.number = 877;
  zurich.date = "03-10-24";
  zurich.time = "14:20";

  QwkPacket::Letter& answer =
      p.letter(2, "LENA HOLM", "JOHN DOE", "Re: Reading packets",
               " JD> How large can a packet get before the reader becomes slow?\n"
               "\n"
               "I have read packets with tens of thousands of letters without trouble. The\n"
               "index files let a reader jump straight to a letter, so only the headers of\n"
               "the conference you open need to be read.\n"
               "\n"
               "Lena\n"
               "\n"
               "... I'd rather be reading my mail offline.\n"
               "--- \n");
  answer.number = 878;
  // Points to a letter that is not in the packet: this conference holds 877 and 878 alone, so a
  // reader meets an answer whose original it cannot find.
  answer.replyTo = 870;
  answer.date = "03-13-24";
  answer.time = "22:05";

  QwkPacket::Letter& modem =
      p.letter(5, "DAVE JONES", "ALL", "FS: 2400 baud modem $10",
               "External 2400 baud modem, with its power supply and a serial cable.\n"
               "Works fine, I moved up to a faster one. Ten dollars or a box of floppies.\n"
               "\n"
               "Dave\n");
  modem.number = 52;
  modem.date = "03-11-24";
  modem.time = "11:11";
  return p;
}

}  // namespace orvtest

namespace orvtest {

BlueWavePacket sampleBlueWavePacket() {
  BlueWavePacket p;
  p.base = "NORTHWND";
  p.loginName = "JOHN DOE";
  p.alias = "JOHNNY";
  p.sysop = "Nils Berg";
  p.bbsName = "Northwind Point BBS";
  p.zone = 2;
  p.net = 240;
  p.node = 57;

  // Flags are set through the reference that area returns, hence auto& below: a plain auto would
  // change a copy and leave the packet as it was. Letters name their area by the first string, "1"
  // to "5"; area "6" gets none and stays empty.
  p.area("1", "NETMAIL", "FidoNet netmail").netmail = true;
  p.area("2", "NW.GENERAL", "General Chat");
  auto& news = p.area("3", "NW.NEWS", "Announcements from the sysop");
  news.canPost = false;
  auto& chat = p.area("4", "NW.HANDLES", "Chat under your handle");
  // The one letter of this area is addressed to the packet's alias, in other case, and not to
  // loginName.
  chat.alias = true;
  auto& inet = p.area("5", "INTERNET", "Internet e-mail");
  inet.netmail = true;
  inet.internet = true;
  p.area("6", "NW.FILES", "New files");

  // An octal escape ends after three digits at most, so \001 can stand right before the M, and
  // before the C of CHRS further down, without a broken literal.
  auto& netmail = p.letter("1", "Nils Berg", "John Doe", "Your new point number",
                           "\001MSGID: 2:240/50 5f3a0c12\n"
                           "Hello John,\n"
                           "\n"
                           "your point number is 57 below my node. Set up your mailer with\n"
                           "the address 2:240/50.57 and call in after midnight.\n"
                           "\n"
                           "Nils\n");
  netmail.number = 12;
  netmail.date = "18 Mar 24  23:40:12";
  netmail.attributes = 0x0001 | 0x0100;  // private, local
  // These three repeat the address in the text's MSGID line and have to change with it.
  netmail.zone = 2;
  netmail.net = 240;
  netmail.node = 50;

  // The sender's point, 3, stands only in the FMPT control line; the Origin line stops at the
  // node.
  auto& ice = p.letter("2", "Greta Lund", "All", "Ice on the fjord",
                       "\001FMPT 3\n"
                       "The ice is thick enough for skating this week. Meet at the boat house\n"
                       "on Saturday at ten; bring a thermos.\n"
                       "\n"
                       "Greta\n"
                       "\n"
                       "--- \n"
                       " * Origin: Greta's point, Northwind (2:240/50)\n");
  ice.number = 301;
  ice.date = "16 Mar 24  09:12:00";

  auto& ice2 = p.letter("2", "Olaf Strand", "Greta Lund", "Re: Ice on the fjord",
                        " GL> The ice is thick enough for skating this week.\n"
                        "\n"
                        "I will bring the skates for the children. Is the path from the road\n"
                        "cleared of snow?\n"
                        "\n"
                        "Olaf\n"
                        "\n"
                        "--- \n"
                        " * Origin: Strand family BBS (2:240/61)\n");
  ice2.number = 302;
  ice2.replyTo = 301;
  ice2.date = "16 Mar 24  18:30:45";

  // The subject has Latin-1 bytes too, though the character set is declared only in the text, so a
  // reader needs the text to show the subject right.
  auto& hello = p.letter("2", "Karl Fischer", "John Doe",
                         "Gr\xfc\xdf"
                         "e",
                         "\001CHRS: LATIN-1 2\n"
                         "Hallo John, gr\xfc\xdf"
                         "e aus Z\xfcrich! Das Caf\xe9 am See hat jetzt auch\n"
                         "eine Mailbox.\n"
                         "\n"
                         "Karl\n");
  hello.number = 303;
  hello.date = "17 Mar 24  14:02:10";

  auto& rules = p.letter("3", "Nils Berg", "All", "Board rules",
                         "1. Be kind.\n2. Sign your letters.\n3. Keep quotes short.\n");
  rules.number = 7;
  rules.date = "01 Mar 24  08:00:00";

  auto& handle = p.letter("4", "Nightowl", "Johnny", "Late shift",
                          "Still awake, Johnny? The chat room is quiet tonight.\n");
  handle.number = 88;
  handle.date = "18 Mar 24  02:17:33";

  // The sender is an e-mail address instead of a name, to go with the internet flag of area "5".
  auto& mail =
      p.letter("5", "anna@example.org", "John Doe", "Photos of the regatta",
               "Hi John,\n\nthe photos are on the club page now. The one of the red boat is\n"
               "the best.\n\nAnna\n");
  mail.number = 4;
  mail.date = "17 Mar 24  20:55:01";
  return p;
}

}  // namespace orvtest

namespace orvtest {

namespace {

// A small drawing in ANSI colour codes and code page 437 blocks, as BBS
// callers drew them; the first line says how to look at it.
std::string lighthouse() {
  // Wraps colour codes into an escape sequence: "1;33" becomes ESC, [, 1;33 and m. It adds bytes
  // but no column on the screen, so only blanks and visible characters count when the picture is
  // lined up.
  auto sgr = [](const char* codes) { return std::string("\x1b[") + codes + "m"; };
  auto run = [](int n, char c) { return std::string(n, c); };
  // In code page 437 these are the full, upper half and lower half blocks and a double wave.
  // Latin-1 has letters and a division sign there, so this text must not get the CHRS line of
  // other letters.
  const char full = '\xDB', upper = '\xDF', lower = '\xDC', wave = '\xF7';
  // A leading 1 turns bold on, and it stays on until a 0 clears it. rock therefore starts with 0:
  // a bare 33 after the bold stripes would come out as bright as yellow.
  const std::string yellow = sgr("1;33"), white = sgr("1;37"), red = sgr("1;31"),
                    cyan = sgr("1;36"), rock = sgr("0;33"), sea = sgr("1;34");
  std::string waves;
  // Thirteen groups of two waves and a blank make 39 columns; the blank put before them fills the
  // bottom line to 40.
  for (int i = 0; i < 13; ++i) waves += run(2, wave) + " ";
  std::string t;
  t += "Press V in the viewer to see this letter as a picture.\n\n";
  // The tower is centred on column 15, and the blanks of a row must fit its width: five blocks
  // after 12 blanks cover columns 13 to 17, seven after 11 cover 12 to 18, and 4 + 7 + 4 after 7
  // cover 8 to 22. A row made two wider needs one blank less.
  t += yellow + "           \\  |  /\n";
  t += yellow + "          -- " + white + run(3, lower) + yellow + " --" + cyan +
       "        Harbour Light BBS\n";
  t += yellow + "            /" + white + run(3, full) + yellow + "\\" + cyan +
       "         since 1989, 33600 baud\n";
  t += sgr("1;30") + "            " + upper + run(3, full) + upper + "\n";
  for (const std::string& band : {red, white, red})
    t += band + "            " + run(5, full) + "\n";
  // Carries the stripes on in wider rows: the loop before ends in red, so this one starts with
  // white.
  for (const std::string& band : {white, red}) t += band + "           " + run(7, full) + "\n";
  t += rock + "       " + run(4, lower) + run(7, full) + run(4, lower) + "\n";
  t += sea + " " + wave + " " + wave + " " + wave + rock + run(17, full) + sea + " " + wave + " " +
       wave + " " + wave + " " + wave + "\n";
  t += sgr("0;34") + " " + waves + "\n";
  // Clears the colour before the plain text, which would otherwise take on the dark blue of the
  // water.
  t += sgr("0") + "\n";
  t += "Drawn with the ANSI editor on the board machine. Not bad for a few\n"
       "lines of escape codes, I think.\n"
       "\n"
       "Bob\n";
  return t;
}

}  // namespace

HudsonBase sampleHudsonBase() {
  HudsonBase b;
  b.areasBbsHeader = "Harbour Light BBS ! Mary Keel";
  b.board(1, "MAIN_BOARD").board(2, "NETMAIL").board(3, "PROGRAMMING").board(7, "FLEA_MARKET");
  // The index is a place in the list, not a board number: boards[1] is board 2. The values are
  // message numbers as they stand at the end of this function: 3 comes before the last message of
  // board 1, which is 4, while 11 is the last of board 2.
  b.boards[0].lastRead = 3;
  b.boards[1].lastRead = 11;

  auto& welcome = b.message(1, "Mary Keel", "All", "Welcome to the local board",
                            "This is the local message base of Harbour Light BBS.\n"
                            "\n"
                            "Letters written here stay on this board; echo mail comes in by the\n"
                            "nightly mail run. Please keep it friendly.\n"
                            "\n"
                            "Mary\n");
  welcome.date = "03-01-24";
  welcome.time = "09:00";
  welcome.msgAttributes = 0x40;  // local

  auto& power = b.message(1, "Alice Berg", "John Doe", "Power cut on the river road",
                          "John,\n"
                          "\n"
                          "the line crew says the power comes back tonight. Can you switch the\n"
                          "board on again when it does?\n"
                          "\n"
                          "Alice\n");
  power.date = "03-12-24";
  power.time = "18:10";

  auto& reply = b.message(1, "John Doe", "Alice Berg", "RE: Power cut on the river road",
                          " AB> Can you switch the board on again when it does?\n"
                          "\n"
                          "Will do. The modem needs a minute to come up after a cut.\n"
                          "\n"
                          "John\n");
  reply.date = "03-12-24";
  reply.time = "21:45";
  // Means power, which becomes number 2 in the loop below because it is appended second. A message
  // put in front of it would shift that number, and this value would not follow.
  reply.replyTo = 2;

  auto& old = b.message(1, "Bob Chen", "All", "Still here after the year 2000",
                        "The old tosser wrote this letter with a three-digit year.\n");
  // The year is counted from 1900, so 100 is the year 2000.
  old.date = "01-02-100";  // nine characters: shown as 01-02-00
  old.time = "00:05";

  auto& net = b.message(2, "Greta Lund", "John Doe", "Ice on the fjord",
                        "\001MSGID: 2:240/50 65f1a2b3\n"
                        "Hello John,\n"
                        "\n"
                        "the ice is thick enough for skating. Come over on Saturday.\n"
                        "\n"
                        "Greta\n"
                        "\n"
                        "--- \n"
                        " * Origin: Greta's point, Northwind (2:240/50.3)\n");
  net.date = "03-16-24";
  net.time = "09:12";
  net.msgAttributes = 0x04 | 0x08 | 0x10;  // netmail, private, received
  // Zone, net and node repeat the address in the MSGID line; the point, 3, is written in the
  // Origin line alone.
  net.origZone = 2;
  net.origNet = 240;
  net.origNode = 50;

  auto& crash = b.message(2, "John Doe", "Greta Lund", "RE: Ice on the fjord",
                          "Greta,\n\nSaturday is fine. I will bring coffee.\n\nJohn\n");
  crash.date = "03-16-24";
  crash.time = "20:30";
  // Differs from net in one bit, 0x40 in place of 0x10, which makes 0x4C against 0x1C: this letter
  // was written here, net came in.
  crash.msgAttributes = 0x04 | 0x08 | 0x40;  // netmail, private, local
  crash.netAttributes = 0x01 | 0x02 | 0x08;  // kill/sent, sent, crash
  crash.origZone = 1;
  crash.origNet = 234;
  crash.origNode = 5;
  crash.replyTo = 11;

  auto& code = b.message(3, "Karl Fischer", "All",
                         "Gr\xfc\xdf"
                         "e aus Z\xfcrich",
                         "\001CHRS: LATIN-1 2\n"
                         "Hallo zusammen! Mein Programm f\xfcr die Wetterstation l\xe4uft jetzt.\n"
                         "Der Quelltext liegt im Dateibereich.\n"
                         "\n"
                         "Karl\n");
  code.date = "03-17-24";
  code.time = "14:02";

  auto& ask = b.message(3, "Nils Berg", "John Doe", "Serial port at 33600",
                        "John, which UART does the board machine use? My old 8250 drops\n"
                        "characters above 9600.\n");
  ask.date = "03-18-24";
  ask.time = "07:40";

  auto& art = b.message(3, "Bob Chen", "All", "The harbour light in ANSI", lighthouse());
  art.date = "03-18-24";
  art.time = "21:30";

  // Numbers as a base has them after a few years: not from 1.
  unsigned number = 1;
  // Hands out 1 to 9 in the order of appending; the lines after it move the last five to 10 to 14,
  // so they must follow the loop, and 5 to 9 stay unused. A tenth message would get 10 here and
  // clash with net unless it is numbered by hand as well. The references were taken before later
  // messages were added, so messages has to keep them valid while it grows.
  for (HudsonBase::Message& m : b.messages) m.number = number++;
  net.number = 10;
  crash.number = 11;
  code.number = 12;
  ask.number = 13;
  art.number = 14;
  return b;
}

Mbox sampleMbox() {
  Mbox box;
  // The five senders are written in five ways: name and address in angle brackets, address with
  // the name in parentheses, a quoted name, a bare address and a bare name. Keep one of each when
  // a letter changes.
  auto& club = box.letter("Anna Holm <anna@example.org>", "John Doe <john@example.net>",
                          "Photos of the regatta",
                          "Hi John,\n"
                          "\n"
                          "the photos are on the club page now. The one of the red boat is the\n"
                          "best; I took it from the pier.\n"
                          "\n"
                          "Anna\n");
  // Sender and date as on an mbox separator line. That date has no zone, so its clock time equals
  // the one in the Date header, where the offset is given.
  club.envelope = "anna@example.org Sun Mar 17 20:55:01 2024";
  club.date = "Sun, 17 Mar 2024 20:55:01 +0100";
  club.contentType = "text/plain; charset=us-ascii";
  club.status = "RO";

  auto& re =
      box.letter("john@example.net (John Doe)", "anna@example.org", "Re: Photos of the regatta",
                 "> The one of the red boat is the best\n"
                 "\n"
                 "It is. Can I have a print for the board's wall?\n"
                 "\n"
                 "John\n");
  re.envelope = "john@example.net Sun Mar 17 22:10:40 2024";
  re.date = "Sun, 17 Mar 2024 22:10:40 +0100";
  re.contentType = "text/plain; charset=us-ascii";
  re.status = "RO";

  // The subject holds raw Latin-1 bytes and no encoded words, so only the charset of the content
  // type tells how to read it.
  auto& karl = box.letter("\"Karl Fischer\" <karl@example.ch>", "john@example.net",
                          "Gr\xfc\xdf"
                          "e",
                          "Hallo John,\n"
                          "\n"
                          "gr\xfc\xdf"
                          "e aus Z\xfcrich! Das Caf\xe9 am See hat jetzt einen Anschluss.\n"
                          "\n"
                          "Karl\n");
  karl.envelope = "karl@example.ch Mon Mar 18 08:15:00 2024";
  karl.date = "Mon, 18 Mar 2024 08:15:00 +0100";
  karl.extraHeaders.push_back("MIME-Version: 1.0");
  // A folded header: the tab after the line break makes the second line a continuation. Without it
  // charset would start a line of its own and be lost to the content type.
  karl.contentType = "text/plain;\n\tcharset=\"ISO-8859-1\"";
  // By mbox custom O is old but not yet read, and RO is read and old; the two letters after this
  // one set no status.
  karl.status = "O";

  // The third line of the text starts with "From " after an empty line, just as a separator does,
  // so it tests that the letter is not split in two there. The envelope names another sender than
  // the From header.
  auto& list = box.letter("harbour-list@example.org", "John Doe <john@example.net>",
                          "Minutes of the March meeting",
                          "Minutes of the March meeting\n"
                          "\n"
                          "From the chair: the new modem is paid for.\n"
                          "Next meeting on the first Friday of April.\n");
  list.envelope = "harbour-list-bounces@example.org Tue Mar 19 19:00:00 2024";
  list.date = "Tue, 19 Mar 2024 19:00:00 +0000";
  list.extraHeaders.push_back("List-Id: Harbour Light users <harbour-list.example.org>");

  // The header gives a name without an address; the envelope is the one place that has it. No
  // content type is set, and the text keeps to ASCII.
  auto& plain = box.letter("Olaf Strand", "john@example.net", "Sailing on Sunday?",
                           "The wind turns west on Sunday. Shall we take the boat out?\n\nOlaf\n");
  plain.envelope = "olaf@example.org Wed Mar 20 07:30:00 2024";
  plain.date = "Wed, 20 Mar 2024 07:30:00 +0100";
  return box;
}

}  // namespace orvtest

namespace orvtest {

QwkReplyPacket sampleQwkReplies() {
  QwkReplyPacket r;
  // The same identifier as in sampleQwkPacket, since replies go back to the board the packet came
  // from. It names the file inside the packet, too.
  r.bbsId = "HARBOUR";
  QwkReplyPacket::Reply& reply =
      r.reply(1, "ERIN EVANS", "Re: Saturday meeting",
              "-=> ERIN EVANS wrote to JOHN DOE <=-\n"
              "\n"
              " EE> Could you bring the projector? I will bring cake.\n"
              "\n"
              "Yes, the projector and the long cable. I will be there at half past\n"
              "one to set it up.\n"
              "\n"
              "John\n"
              "\n"
              "... Offline mail: all the news, none of the line noise.\n"
              "--- Orvandel/Linux 0.08\n");
  reply.from = "JOHN DOE";
  // The number of meeting in sampleQwkPacket; the header field holds it as " 1203   ", 8 bytes.
  // Conference 1 and the quoted line come from that letter as well.
  reply.replyTo = 1203;
  reply.date = "03-14-24";
  // 45 minutes after the time of the packet itself, so the answer is younger than what it answers.
  reply.time = "20:15";
  return r;
}

std::string sampleAddressBook() {
  // An entry is a name line, an address line and an empty line, which also follows the last entry.
  // Addresses are FidoNet ones, with or without a point, or e-mail.
  return "Nils Berg\n2:240/50\n\n"
         "Greta Lund\n2:240/50.3\n\n"
         "Mary Keel\n1:234/5\n\n"
         "Anna Holm\nanna@example.org\n\n";
}

}  // namespace orvtest
