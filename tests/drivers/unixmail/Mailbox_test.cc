// Tests of the mailbox scan and of reading headers and texts back by offset.

#include "drivers/unixmail/Mailbox.h"

#include "core/ThreadKey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace orv;

namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

FilePtr fileWith(const std::string& bytes) {
  FilePtr f(std::tmpfile(), std::fclose);
  std::fwrite(bytes.data(), 1, bytes.size(), f.get());
  std::fflush(f.get());
  return f;
}

std::string crlf(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

const char kTwoLetters[] =
    "junk before the first letter\n"
    "From alice@example.org Mon Jan  1 10:00:00 2001\n"
    "From: Alice <alice@example.org>\n"
    "Subject: first\n"
    "Status: RO\n"
    "\n"
    "Hello.\n"
    ">From the start\n"
    "\n"
    "From bob@example.org Tue Jan  2 10:00:00 2001\n"
    "Subject: second\n"
    "Status: O\n"
    "\n"
    "Body line\n"
    "Status: R\n"
    "\n\n  \n";

}  // namespace

TEST(Mailbox, ScanFindsLettersHeadersAndReadState) {
  const std::string text = kTwoLetters;
  for (bool useCrlf : {false, true}) {
    SCOPED_TRACE(useCrlf ? "CR LF" : "LF");
    std::string bytes = useCrlf ? crlf(text) : text;
    FilePtr f = fileWith(bytes);
    Mailbox box(f.get());
    ASSERT_EQ(box.count(), 2);
    const MailboxLetter& a = box.letter(0);
    const MailboxLetter& b = box.letter(1);
    EXPECT_EQ(bytes.compare(a.separator, 5, "From "), 0);
    EXPECT_EQ(a.headerLines, 3);
    EXPECT_TRUE(a.read);
    EXPECT_EQ(a.end, b.separator);
    EXPECT_EQ(bytes.compare(a.textStart, 6, "Hello."), 0);
    EXPECT_EQ(b.headerLines, 2);
    EXPECT_FALSE(b.read) << "a Status line in the body is text, not state";
    EXPECT_EQ(b.end, static_cast<long long>(bytes.size()));

    std::vector<std::string> h = box.headerLines(0);
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0], "From: Alice <alice@example.org>");
    EXPECT_EQ(h[2], "Status: RO");

    EXPECT_EQ(box.text(0),
              "\x01"
              "From: Alice <alice@example.org>\n"
              "\x01"
              "Subject: first\n"
              "\x01"
              "Status: RO\n"
              "\x01\n"
              "Hello.\n"
              ">From the start");
    EXPECT_EQ(box.text(1), "\x01Subject: second\n\x01Status: O\n\x01\nBody line\nStatus: R");
  }
}

TEST(Mailbox, BodyLineFromStartsANewLetter) {
  FilePtr f = fileWith("From a\nSubject: x\n\ntext\nFrom here on\nmore\n");
  Mailbox box(f.get());
  ASSERT_EQ(box.count(), 2);
  EXPECT_EQ(box.text(0), "\x01Subject: x\n\x01\ntext");
  // The second "letter" has no empty line: only its first line is marked,
  // and all its lines count as headers.
  EXPECT_EQ(box.text(1), "\x01more");
  EXPECT_EQ(box.headerLines(1), std::vector<std::string>{"more"});
}

TEST(Mailbox, EmptyAndHeaderlessFiles) {
  FilePtr empty = fileWith("");
  EXPECT_EQ(Mailbox(empty.get()).count(), 0);
  FilePtr noFrom = fileWith("Subject: x\n\nno separator line\n");
  EXPECT_EQ(Mailbox(noFrom.get()).count(), 0);
  // A separator as the last line, without a line end.
  FilePtr last = fileWith("From a\n\nbody\nFrom b");
  Mailbox box(last.get());
  ASSERT_EQ(box.count(), 2);
  EXPECT_EQ(box.text(0), "\x01\nbody");
  EXPECT_EQ(box.text(1), "");
  EXPECT_TRUE(box.headerLines(1).empty());
}

TEST(Mailbox, NulBecomesBlankAndLongLinesStayWhole) {
  std::string longHeader = "X-Long: " + std::string(5000, 'x');
  std::string bytes = "From a\n" + longHeader + "\nSubject: s\n\nA B\n";
  bytes[bytes.size() - 3] = '\0';
  FilePtr f = fileWith(bytes);
  Mailbox box(f.get());
  ASSERT_EQ(box.count(), 1);
  EXPECT_EQ(box.letter(0).headerLines, 2) << "a long line counts once";
  std::vector<std::string> h = box.headerLines(0);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].size(), Mailbox::kLineLimit);
  EXPECT_EQ(h[1], "Subject: s");
  std::string t = box.text(0);
  EXPECT_EQ(t.substr(t.size() - 4), "\nA B");
}

TEST(Mailbox, LineLongerThanTheScanBufferIsJudgedByItsStart) {
  // A body line of 3 MB with "From " in its middle (where the scan's buffer
  // ends) must not split the letter; the letter after it is found.
  std::string head = "From a\nSubject: big\n\n";
  std::string longLine(3 << 20, 'y');
  longLine.replace((1 << 20), 5, "From ");
  std::string bytes = head + longLine + "\nFrom b\nSubject: next\n\nsmall\n";
  FilePtr f = fileWith(bytes);
  Mailbox box(f.get());
  ASSERT_EQ(box.count(), 2);
  EXPECT_EQ(box.letter(1).separator, static_cast<long long>(head.size() + longLine.size() + 1));
  EXPECT_EQ(box.headerLines(1), std::vector<std::string>{"Subject: next"});
  EXPECT_EQ(box.text(1), "\x01Subject: next\n\x01\nsmall");
}

TEST(Mailbox, CrLfBecomesLfAcrossReadBlocksAndALoneCrStays) {
  // The CR of a CR LF pair is the last byte of the first 64 KB block read.
  std::string body = std::string(65534, 'x') + "\r\na\rb\r\n";
  FilePtr f = fileWith("From a\n\n" + body);
  Mailbox box(f.get());
  ASSERT_EQ(box.count(), 1);
  EXPECT_EQ(box.text(0), "\x01\n" + std::string(65534, 'x') + "\na\rb");
}

TEST(Mailbox, ASeparatorAcrossTheEndOfAReadBlockIsFound) {
  // The text of a letter is searched block by block for its next "From "
  // line: wherever that line's bytes fall against the end of the first
  // 1 MiB block, it is found, and a "From " inside a line is not.
  const size_t kBlock = 1 << 20;
  const std::string head = "From a\nSubject: big\n\n";
  for (size_t before = 0; before <= 7; ++before) {
    SCOPED_TRACE(before);
    // The separator's line end falls "before" bytes before the block's end.
    size_t textSize = kBlock - before - head.size();
    std::string text(textSize, 'F');
    for (size_t i = 71; i < text.size(); i += 72) text[i] = '\n';
    text.replace(text.size() - 7, 6, "xFrom ");  // in a line, not at its start
    text.back() = '\n';
    std::string bytes = head + text + "From b\nSubject: next\n\nsmall\n";
    FilePtr f = fileWith(bytes);
    Mailbox box(f.get());
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.letter(1).separator, static_cast<long long>(head.size() + text.size()));
    EXPECT_EQ(box.headerLines(1), std::vector<std::string>{"Subject: next"});
  }
}

// The fields read from the places the scan noted are those of all the
// header lines, however the header is laid out.
TEST(Mailbox, PlacedFieldsReadAsTheWholeHeader) {
  const std::string kBig(70000, 'z');
  struct Case {
    const char* what;
    std::string header;  // without the "From " line and the empty line
  };
  const Case cases[] = {
      {"plain",
       "From: Alice <a@x>\nTo: b@x\nSubject: hi\nDate: Mon, 1 Jan 2001 10:00:00 +0000\n"
       "Message-ID: <1@x>\nIn-Reply-To: <0@x>\nReferences: <a@x> <0@x>\n"},
      {"folded and repeated",
       "Subject: one\nsubject: two\n  and more\n\tthe end\nFROM: A\n"
       " <a@x>\nReferences: <r1@x>\n <r2@x>\nmessage-id:\n <m@x>\n"},
      {"charset rule",
       "Received: by x;\n\tcharset=ISO-8859-1\nContent-Type: text/plain;\n"
       "\tcharset=utf-8\nContent-Transfer-Encoding: 8bit\nSubject: s\n"},
      {"latin1 last",
       "Content-Type: text/plain; charset=utf-8\nX-Y: z\n\tcharset=\"iso-8859-1\"\n"},
      {"no colon and blanks", "Subject : not this\nSubject:x\nTo:\nNonsense line\n  Date: no\n"},
      {"long lines", "Subject: " + std::string(2000, 's') + "\n\t" + std::string(1500, 't') +
                         "\nX-Long: " + std::string(1020, 'l') + "Date: cut\n"},
      {"CR LF", "Subject: a\r\n b\r\nFrom: x@y\r\nDate: d\r\n"},
      {"NUL in a name", std::string("Sub\0ject: x\nSubject\0y: z\nMessage-ID: <n@x>\n", 43)},
      {"thread ids",
       "Message-ID: <own@x> <second@x>\nReferences: <r1@x> <>\n <r2@x>\n"
       "In-Reply-To: <r2@x> (answer)\nSubject:   RE: again\n"},
      {"answer only", "In-Reply-To: junk <a@x> <b@x>\nReferences: none\nSubject: re\n"},
      {"past 64 KiB", "X-Big: " + kBig + "\nSubject: late\nMessage-ID: <late@x>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool emptyLine : {true, false}) {
      std::string bytes = "From a Mon Jan  1 10:00:00 2001\n" + c.header +
                          (emptyLine ? "\nbody\n" : "") + "From b Mon Jan  1 10:00:00 2001\n" +
                          c.header + "\nbody\n";
      FilePtr f = fileWith(bytes);
      // The ids hashed when a letter is listed, and read for a letter that
      // was not.
      Mailbox unlisted(f.get());
      Mailbox box(f.get());
      ASSERT_EQ(box.count(), 2);
      for (int i = 0; i < 2; ++i) {
        MailThreadKeys before;
        unlisted.threadKeys(i, &before);
        MailHeader whole = readMailHeader(box.headerLines(i));
        MailHeader placed = box.listHeader(i);
        EXPECT_EQ(placed.from, whole.from);
        EXPECT_EQ(placed.to, whole.to);
        EXPECT_EQ(placed.subject, whole.subject);
        EXPECT_EQ(placed.date, whole.date);
        EXPECT_EQ(placed.contentType, whole.contentType);
        EXPECT_EQ(placed.transferEncoding, whole.transferEncoding);
        EXPECT_EQ(placed.latin1, whole.latin1);
        MailThreadIds ids = readMailThreadIds(box.headerLines(i));
        MailThreadIds placedIds = box.threadIds(i);
        EXPECT_EQ(placedIds.id, ids.id);
        EXPECT_EQ(placedIds.parents, ids.parents);
        EXPECT_EQ(placedIds.answers, ids.answers);
        MailThreadKeys keys;
        keys.parents = {7};  // replaced
        box.threadKeys(i, &keys);
        EXPECT_EQ(keys.id, ids.id.empty() ? 0u : threadKey(ids.id));
        std::vector<uint64_t> parents;
        for (const std::string& p : ids.parents) parents.push_back(threadKey(p));
        EXPECT_EQ(keys.parents, parents);
        EXPECT_EQ(keys.answers, ids.answers);
        EXPECT_EQ(before.id, keys.id);
        EXPECT_EQ(before.parents, keys.parents);
        EXPECT_EQ(before.answers, keys.answers);
      }
    }
  }
}
