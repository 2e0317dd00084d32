// Orvandel - tests/support/LargeInputs.cc

#include "tests/support/LargeInputs.h"

#include "tests/support/Mbox.h"
#include "tests/support/SeededText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace orvtest {

// Builds large packets, message bases and mailboxes from a LargeShape. The packet and base
// generators first split shape.letters over the areas with largeAreaSizes, then walk those sizes
// and fill one letter at a time; the mailbox writer ignores areas and streams its letters to disk.
// Each generator starts its own SeededText from shape.seed, so calls share no state. Content
// depends on the sequence of draws: adding, dropping or moving one changes the letters after it.
// Area indexes count from 0 in the loops and are written out as a + 1.
std::vector<size_t> largeAreaSizes(const LargeShape& shape) {
  // Zero or negative areas count as one, so sizes[0] exists and areas - 1 below cannot go
  // negative.
  int areas = std::max(shape.areas, 1);
  std::vector<size_t> sizes(static_cast<size_t>(areas), 0);
  // A single area takes all letters and largestArea is ignored. Returning here also keeps others
  // from being zero in the division below.
  if (areas == 1) {
    sizes[0] = shape.letters;
    return sizes;
  }
  // Limited to shape.letters, because the unsigned subtraction on the next line would wrap
  // otherwise.
  sizes[0] = std::min(shape.largestArea, shape.letters);
  size_t rest = shape.letters - sizes[0];
  size_t others = static_cast<size_t>(areas - 1);
  // The first rest % others areas take one letter more. With the default shape, rest is 40000 and
  // others 199: 40000 / 199 is 201 with 1 left over, so the second area gets 202 letters and the
  // remaining 198 get 201.
  for (size_t i = 0; i < others; ++i) sizes[i + 1] = rest / others + (i < rest % others ? 1 : 0);
  return sizes;
}

QwkPacket largeQwkPacket(const LargeShape& shape) {
  SeededText rnd(shape.seed);
  QwkPacket p;
  p.userName = shape.userName;
  std::vector<size_t> sizes = largeAreaSizes(shape);
  for (size_t a = 0; a < sizes.size(); ++a) {
    char name[40];
    std::snprintf(name, sizeof name, "Conference %zu", a + 1);
    p.conference(static_cast<int>(a + 1), name);
  }
  // Runs on across conferences instead of starting again in each, so no two letters share a
  // number.
  long number = 1;
  for (size_t a = 0; a < sizes.size(); ++a) {
    for (size_t i = 0; i < sizes[a]; ++i) {
      p.letters.emplace_back();
      QwkPacket::Letter& l = p.letters.back();
      l.conference = static_cast<int>(a + 1);
      l.number = number++;
      l.from = rnd.name();
      // The second chance is drawn only if the first fails, and a name only if both fail, so the
      // number of draws differs from letter to letter.
      l.to =
          rnd.chance(shape.personalShare) ? shape.userName : (rnd.chance(0.5) ? "ALL" : rnd.name());
      l.subject = rnd.subject();
      l.date = rnd.date();
      l.time = rnd.time();
      l.text = rnd.letter(rnd.between(shape.minLines, shape.maxLines));
    }
  }
  return p;
}

BlueWavePacket largeBlueWavePacket(const LargeShape& shape) {
  SeededText rnd(shape.seed);
  BlueWavePacket p;
  p.loginName = shape.userName;
  std::vector<size_t> sizes = largeAreaSizes(shape);
  for (size_t a = 0; a < sizes.size(); ++a) {
    char tag[32], title[48];
    std::snprintf(tag, sizeof tag, "AREA%zu", a + 1);
    std::snprintf(title, sizeof title, "Generated area %zu", a + 1);
    p.area(std::to_string(a + 1), tag, title);
  }
  for (size_t a = 0; a < sizes.size(); ++a) {
    // Must be the same string that was passed to p.area above, as it ties the letter to its area.
    std::string area = std::to_string(a + 1);
    for (size_t i = 0; i < sizes[a]; ++i) {
      p.letters.emplace_back();
      BlueWavePacket::Letter& l = p.letters.back();
      l.area = area;
      l.from = rnd.name();
      l.to =
          rnd.chance(shape.personalShare) ? shape.userName : (rnd.chance(0.5) ? "ALL" : rnd.name());
      l.subject = rnd.subject();
      l.date = rnd.date() + "  " + rnd.time() + ":00";
      l.text = rnd.letter(rnd.between(shape.minLines, shape.maxLines));
    }
  }
  return p;
}

std::vector<std::pair<std::string, JamArea>> largeJamBase(const LargeShape& shape) {
  SeededText rnd(shape.seed);
  std::vector<size_t> sizes = largeAreaSizes(shape);
  std::vector<std::pair<std::string, JamArea>> out(sizes.size());
  // Counts through all areas, which keeps every msgid distinct.
  uint32_t serial = 1;
  for (size_t a = 0; a < sizes.size(); ++a) {
    char stem[32];
    // Pads to three digits but does not cut: area001, area010, area1000.
    std::snprintf(stem, sizeof stem, "area%03zu", a + 1);
    out[a].first = stem;
    JamArea& area = out[a].second;
    for (size_t i = 0; i < sizes[a]; ++i) {
      JamArea::Message& m = area.message(
          rnd.name(),
          rnd.chance(shape.personalShare) ? shape.userName : (rnd.chance(0.5) ? "All" : rnd.name()),
          rnd.subject(), rnd.letter(rnd.between(shape.minLines, shape.maxLines)));
      char id[48];
      // The serial is written as eight hex digits: message 26 of the base, if it lies in area 3,
      // gets "2:240/3 0000001a".
      std::snprintf(id, sizeof id, "2:240/%zu %08x", a + 1, serial++);
      m.msgid = id;
      m.origin = "2:240/" + std::to_string(a + 1);
      // Spreads the dates over 30 days, in seconds, from a fixed start. They do not rise with the
      // message order.
      m.dateWritten = 1705320000 + static_cast<uint32_t>(rnd.below(86400 * 30));
      // Messages pair up: i = 1 answers message 1, i = 2 answers nothing, i = 3 answers message 3.
      // The msgid copied here was set in the previous pass.
      if (i % 2 == 1) {
        m.replyTo = static_cast<uint32_t>(i);  // the one before, numbered from 1
        m.replyid = area.messages[i - 1].msgid;
      }
    }
    // Half the size, rounded down: 202 messages give 101, and an area with one message or none
    // gives 0.
    area.lastRead.push_back(
        {shape.userName, static_cast<uint32_t>(sizes[a] / 2), static_cast<uint32_t>(sizes[a] / 2)});
  }
  return out;
}

HudsonBase largeHudsonBase(const LargeShape& shape) {
  SeededText rnd(shape.seed);
  HudsonBase b;
  LargeShape capped = shape;
  // Capped before the split, so a shape with 300 areas still places all its letters, on 200
  // boards.
  capped.areas = std::min(std::max(shape.areas, 1), 200);
  std::vector<size_t> sizes = largeAreaSizes(capped);
  for (size_t a = 0; a < sizes.size(); ++a)
    b.board(static_cast<int>(a + 1), "BOARD" + std::to_string(a + 1));
  // Deal the messages out over the boards in a seeded order, so that the
  // boards are interleaved in msghdr.bbs.
  std::vector<size_t> left = sizes;
  // Stays equal to the sum of left, which is what ends the board search below before it runs past
  // the last board.
  size_t remaining = shape.letters;
  std::vector<unsigned> lastNumber(sizes.size(), 0);
  unsigned number = 1;
  while (remaining > 0) {
    // Picks one of the undealt messages, so a board is chosen in proportion to what it still has
    // to get. With left = {3, 2} and pick = 4, the first board takes off 3, and the 1 that remains
    // falls in the second.
    size_t pick = rnd.below(static_cast<uint32_t>(remaining));
    size_t a = 0;
    while (pick >= left[a]) pick -= left[a++];
    --left[a];
    --remaining;
    b.messages.emplace_back();
    HudsonBase::Message& m = b.messages.back();
    m.board = static_cast<int>(a + 1);
    m.number = number;
    // Numbers only rise, so the last one stored is the board's highest. A board without messages
    // keeps 0.
    lastNumber[a] = number;
    ++number;
    m.from = rnd.name();
    m.to =
        rnd.chance(shape.personalShare) ? shape.userName : (rnd.chance(0.5) ? "ALL" : rnd.name());
    m.subject = rnd.subject();
    m.date = rnd.date();
    m.time = rnd.time();
    m.text = rnd.letter(rnd.between(shape.minLines, shape.maxLines));
  }
  // Half of the highest message number on the board, not half of its message count: a board ending
  // at number 4000 gets 2000. The index relies on the boards having been added in this same order.
  for (size_t a = 0; a < sizes.size(); ++a) b.boards[a].lastRead = lastNumber[a] / 2;
  return b;
}

namespace {

// Turns the plain letter m into one of the MIME shapes real mailboxes hold,
// in about their proportions: a text with an attachment, a text with an
// HTML alternative, a quoted-printable text, an HTML letter.
void makeMime(Mbox::Letter& m, SeededText& rnd, size_t i) {
  m.extraHeaders.push_back("MIME-Version: 1.0");
  // Carries the letter's index, so each multipart letter of a mailbox has its own boundary.
  std::string boundary = "=_part" + std::to_string(i);
  // Keeps the plain body before m.body is replaced below. Only the added line holds
  // quoted-printable escapes; its closing =20 is a space, which that encoding does not allow bare
  // at a line end.
  std::string text = m.body + "Gr=C3=BC=C3=9Fe, caf=C3=A9 at 5=E2=82=AC.=20\n";
  // One draw out of 100 picks the shape: 0 to 54 attachment, 55 to 79 HTML alternative, 80 to 94
  // quoted-printable, 95 to 99 HTML only.
  uint32_t kind = rnd.below(100);
  if (kind < 55) {
    m.contentType = "multipart/mixed; boundary=\"" + boundary + "\"";
    std::string data;
    int lines = rnd.between(4, 60);
    for (int k = 0; k < lines; ++k) {
      // 76 characters are 19 whole base64 groups, or 57 bytes, so the data needs no "=" padding at
      // its end.
      for (int c = 0; c < 76; ++c)
        data.push_back(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[rnd.below(64)]);
      data.push_back('\n');
    }
    m.body = "--" + boundary +
             "\nContent-Type: text/plain; charset=utf-8\n"
             "Content-Transfer-Encoding: quoted-printable\n\n" +
             text + "\n--" + boundary +
             "\nContent-Type: application/octet-stream; name=\"data.bin\"\n"
             "Content-Transfer-Encoding: base64\nContent-Disposition: attachment; "
             "filename=\"data.bin\"\n\n" +
             data + "--" + boundary + "--\n";
  } else if (kind < 80) {
    m.contentType = "multipart/alternative; boundary=\"" + boundary + "\"";
    // The right side is built in full before the assignment, so m.body inside it is still the
    // plain text.
    m.body = "--" + boundary +
             "\nContent-Type: text/plain; charset=utf-8\n"
             "Content-Transfer-Encoding: quoted-printable\n\n" +
             text + "\n--" + boundary +
             "\nContent-Type: text/html; charset=utf-8\n\n<html><body><p>" + m.body +
             "</p></body></html>\n--" + boundary + "--\n";
  } else if (kind < 95) {
    m.contentType = "text/plain; charset=utf-8";
    m.extraHeaders.push_back("Content-Transfer-Encoding: quoted-printable");
    m.body = text;
  } else {
    m.contentType = "text/html; charset=iso-8859-1";
    // The byte E9 is an e with acute accent in iso-8859-1 and goes out raw, as no transfer
    // encoding is declared.
    m.body = "<html><body><p>" + m.body + "</p><p>Caf\xe9 &amp; more</p></body></html>\n";
  }
}

}  // namespace

bool writeLargeMailbox(const std::string& path, const LargeShape& shape) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  SeededText rnd(shape.seed);
  std::string buffer;
  buffer.reserve(1 << 22);
  bool ok = true;
  for (size_t i = 0; i < shape.letters && ok; ++i) {
    Mbox::Letter m;
    std::string sender = rnd.name();  // "FIRST LAST" becomes "First Last"
    // Lowers each character that does not follow a space, and leaves the first one alone.
    for (size_t k = 1; k < sender.size(); ++k)
      if (sender[k - 1] != ' ')
        sender[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(sender[k])));
    std::string login = sender.substr(0, sender.find(' '));
    login[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(login[0])));
    m.envelope = login + "@example.org Mon Jan 15 12:00:00 2024";
    m.from = sender + " <" + login + "@example.org>";
    m.to = rnd.chance(shape.personalShare) ? shape.userName + " <john@example.org>"
                                           : "list@example.org";
    m.subject = rnd.subject();
    char date[64];
    std::snprintf(date, sizeof date, "Mon, %d Jan 2024 %s:00 +0000", rnd.between(1, 28),
                  rnd.time().c_str());
    m.date = std::string(date);
    char id[64];
    // The index makes the id unique within the mailbox, and the seed sets mailboxes of different
    // seeds apart.
    std::snprintf(id, sizeof id, "Message-ID: <%zu.%llu@example.org>", i + 1,
                  static_cast<unsigned long long>(shape.seed));
    m.extraHeaders.push_back(id);
    m.contentType = "text/plain; charset=us-ascii";
    // About half the letters get no Status header at all; the others are split between "RO" and
    // "O".
    if (rnd.chance(0.5)) m.status = rnd.chance(0.5) ? "RO" : "O";
    m.body = rnd.letter(rnd.between(shape.minLines, shape.maxLines));
    if (rnd.chance(0.02)) m.body += "From the archive, an old note.\n";  // escaped as ">From"
    if (rnd.chance(shape.encodedShare)) {
      // Puts an encoded word in the Subject or the From, never both. In Q encoding an underscore
      // stands for a space.
      if (rnd.chance(0.5))
        m.subject = "=?UTF-8?Q?Gr=C3=BC=C3=9Fe_aus_M=C3=BCnchen?= " + *m.subject;
      else
        m.from = "=?ISO-8859-1?Q?" + login + "_M=FCller?= <" + login + "@example.org>";
    }
    if (rnd.chance(shape.mimeShare)) makeMime(m, rnd, i);
    MboxBuilder::appendLetter(buffer, m, false);
    // Checked after a letter is added, so the buffer can pass 4 MiB by part of one letter. A short
    // write clears ok and ends the loop.
    if (buffer.size() >= (1u << 22)) {
      ok = std::fwrite(buffer.data(), 1, buffer.size(), f) == buffer.size();
      buffer.clear();
    }
  }
  if (ok && !buffer.empty()) ok = std::fwrite(buffer.data(), 1, buffer.size(), f) == buffer.size();
  // fclose stands first so that the file is closed after a failed write too. Its result counts
  // because buffered data may reach the disk only then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace orvtest
