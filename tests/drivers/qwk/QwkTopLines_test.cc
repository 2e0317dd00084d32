// Tests of the QWKE and kludge lines at the top of a QWK letter text.

#include "drivers/qwk/QwkTopLines.h"

#include <gtest/gtest.h>

#include <string>

#include "drivers/qwk/QwkHeader.h"

using namespace orv;

namespace {

// Checks the lines that may stand at the top of a letter's text before its first ordinary line:
// From:, To: and Subject: lines, and kludges that begin with @. Marking puts a \x01 before the
// lines of that block and returns the values read from them; stripping takes out the lines whose
// values it returns. Both change the string passed to them, so a test that needs its input again
// works on a copy. The short header built here is what marking compares the lines with.
QwkHeader header(const std::string& to, const std::string& from, const std::string& subject) {
  QwkHeader h;
  h.to = to;
  h.from = from;
  h.subject = subject;
  return h;
}

TEST(QwkTopLines, MarksTheBlockBeforeTheFirstOrdinaryLine) {
  // Each field is the beginning of a longer value in the rows below; to and subject stop after 25
  // characters. The sender is in Latin-1 here but in UTF-8 in the text, so comparing the two byte
  // by byte would not match them.
  const QwkHeader brief =
      header("Bartholomew Featherstoneh", "J\xfcrgen M\xfcller-L\xfc", "A rather long subject lin");
  // Some literals are split after \x01 or \xbc because the next letter, F or d, would otherwise be
  // read as a further digit of the hex escape.
  const struct {
    const char* what;
    std::string text;
    std::string marked;
    std::string to, from, subject, msgid;
  } cases[] = {
      {"QWKE lines and kludges",
       "From: J\xc3\xbcrgen M\xc3\xbcller-L\xc3\xbc"
       "denscheidt\nSubject: A rather long subject line\n"
       "@MSGID: <1.x@bbs>\n@TZ: 1000\nHello.\n@VIA: not at the top",
       "\x01"
       "From: J\xc3\xbcrgen M\xc3\xbcller-L\xc3\xbc"
       "denscheidt\n\x01Subject: A rather long subject line\n"
       "\x01@MSGID: <1.x@bbs>\n\x01@TZ: 1000\nHello.\n@VIA: not at the top",
       "",
       "J\xc3\xbcrgen M\xc3\xbcller-L\xc3\xbc"
       "denscheidt",
       "A rather long subject line", "<1.x@bbs>"},
      {"a To: line that does not fit the header is text", "To: whom it may concern\nHello.",
       "To: whom it may concern\nHello.", "", "", "", ""},
      {"FTN control lines are passed over", "\x01MSGID: 1:2/3 abc\n@REPLYTO: 1:2/4\nText",
       "\x01MSGID: 1:2/3 abc\n\x01@REPLYTO: 1:2/4\nText", "", "", "", ""},
      {"a second To: line ends the block",
       "To: Bartholomew Featherstonehaugh\nTo: Bartholomew Featherstonehaugh\n",
       "\x01To: Bartholomew Featherstonehaugh\nTo: Bartholomew Featherstonehaugh\n",
       "Bartholomew Featherstonehaugh", "", "", ""},
      {"not kludges: lower case, no colon, a blank line first", "@bob: hi\n@MSGID\n",
       "@bob: hi\n@MSGID\n", "", "", "", ""},
      {"a line in colour ends the block", "\x01hHello.\n@TZ: 1000\n", "\x01hHello.\n@TZ: 1000\n",
       "", "", "", ""},
      {"a blank line ends the block", "@TZ: 1000\n\n@MSGID: x", "\x01@TZ: 1000\n\n@MSGID: x", "",
       "", "", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    QwkTopLines top = QwkTopLines::mark(text, &brief);
    EXPECT_EQ(text, c.marked) << c.what;
    EXPECT_EQ(top.to, c.to) << c.what;
    EXPECT_EQ(top.from, c.from) << c.what;
    EXPECT_EQ(top.subject, c.subject) << c.what;
    EXPECT_EQ(top.msgid, c.msgid) << c.what;
    // Marked again with the lines that agreed, the text comes out the same.
    std::string again = c.text;
    QwkTopLines::mark(again, top.agreeing);
    EXPECT_EQ(again, c.marked) << c.what;
  }
}

TEST(QwkTopLines, StripKeepsKludgesItDoesNotWriteAgain) {
  std::string text =
      "To: Someone With A Long Name Indeed\nSubject: Long\n@REPLY: <2.y@bbs>\n@TZ: 1000\nBody\n";
  // No header is passed, so the To: and Subject: values are taken as they stand. The @REPLY line
  // goes and its value is returned, while @TZ stays in the text.
  QwkTopLines top = QwkTopLines::strip(text);
  EXPECT_EQ(text, "@TZ: 1000\nBody\n");
  EXPECT_EQ(top.to, "Someone With A Long Name Indeed");
  EXPECT_EQ(top.subject, "Long");
  EXPECT_EQ(top.reply, "<2.y@bbs>");
  EXPECT_TRUE(top.qwke);
}

// A flood of top lines is marked and stripped whole, each line once (the
// time it takes is the benchmark's kludge flood row).
TEST(QwkTopLines, FloodOfLinesIsMarkedAndStrippedWhole) {
  const int lines = 100000;
  std::string text = "Subject: A long subject\n", marked = "\x01Subject: A long subject\n";
  for (int i = 0; i < lines; ++i) {
    const std::string line = i % 2 ? "@VIA: hop " + std::to_string(i) + "\n" : "@TZ: 0000\n";
    text += line;
    marked += "\x01" + line;
  }
  text += "Body.\n";
  marked += "Body.\n";
  std::string m = text;
  // Without a header to compare with, the Subject: line is still marked and read.
  QwkTopLines top = QwkTopLines::mark(m, nullptr);
  // EXPECT_TRUE reports just the failed condition; EXPECT_EQ would print both texts, each more
  // than a megabyte long.
  EXPECT_TRUE(m == marked);
  EXPECT_EQ(top.subject, "A long subject");
  std::string s = text;
  QwkTopLines::strip(s);
  EXPECT_TRUE(s == text.substr(text.find('\n') + 1)) << "only the QWKE line goes";
}

}  // namespace
