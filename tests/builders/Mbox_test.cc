// Tests of the Unix mailbox builder.

#include "tests/support/Mbox.h"

#include <gtest/gtest.h>

using namespace orvtest;

// Compares a built mailbox of two letters with its full expected text. The first letter has an
// envelope, no date, an extra folded header and a body to be escaped; the second relies on the
// defaults but switches escaping off. The same box is then built with CR LF line ends, which must
// differ in nothing else.
TEST(MboxBuilder, LettersWithEscapedFromLinesAndContinuations) {
  Mbox box;
  box.preamble = "not part of any letter\n";
  // Only the bare "From " line gains a ">"; the one already quoted stays as it is, and "last" gets
  // its missing line end.
  Mbox::Letter& a = box.letter("Alice <alice@example.org>", "john@example.org", "Hello",
                               "From the start\n>From quoted\nlast");
  a.envelope = "alice@example.org Mon Jan 15 12:00:00 2024";
  a.date.reset();
  a.extraHeaders.push_back("Content-Type: text/plain;\n\tcharset=us-ascii");
  a.status = "RO";
  Mbox::Letter& b = box.letter("bob@example.org", "john@example.org", "Two", "Fine.\n");
  b.escapeFrom = false;
  b.body = "From here on\n";  // unescaped: starts a letter of its own for a reader
  const std::string expected =
      "not part of any letter\n"
      "From alice@example.org Mon Jan 15 12:00:00 2024\n"
      "From: Alice <alice@example.org>\n"
      "To: john@example.org\n"
      "Subject: Hello\n"
      "Content-Type: text/plain;\n"
      "\tcharset=us-ascii\n"
      "Status: RO\n"
      "\n"
      ">From the start\n"
      ">From quoted\n"
      "last\n"
      "\n"
      "From MAILER-DAEMON Mon Jan 15 12:00:00 2024\n"
      "From: bob@example.org\n"
      "To: john@example.org\n"
      "Subject: Two\n"
      "Date: Mon, 15 Jan 2024 12:00:00 +0000\n"
      "\n"
      "From here on\n"
      "\n";
  EXPECT_EQ(MboxBuilder(box).text(), expected);

  box.crlf = true;
  std::string crlf = MboxBuilder(box).text();
  std::string lf;
  for (size_t i = 0; i < crlf.size(); ++i) {
    if (crlf[i] == '\n') {
      ASSERT_GT(i, 0u);
      ASSERT_EQ(crlf[i - 1], '\r') << "bare line feed at " << i;
      // Takes back the CR copied in the round before.
      lf.pop_back();
    }
    lf.push_back(crlf[i]);
  }
  EXPECT_EQ(lf, expected);
}
