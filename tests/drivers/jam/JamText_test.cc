// Tests of a JAM message as the viewer gets it: the subfields' kludges as the
// control lines a packet carries, the text's line ends, the lines below the
// text.

#include "drivers/jam/JamText.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

namespace {

TEST(JamText, KludgesComeBackAsThePacketsControlLines) {
  JamFields f = JamFields::of({
      {JAM_SENDERNAME, "Alice"},
      {JAM_OADDRESS, "2:240/7.3"},
      {JAM_DADDRESS, "1:105/42"},
      {JAM_MSGID, " 2:240/7.3 0badcafe "},
      {JAM_REPLYID, "1:105/42 12345678"},
      {JAM_PID, "Tosser 1.0"},
      {JAM_TZUTCINFO, "-0500"},
      {JAM_FTSKLUDGE, "CHRS: LATIN-1 2"},
      {JAM_FLAGS, "DIR"},
      {JAM_TRACE, "20240115120000 1:105/42"},
      {JAM_SEENBY2D, "240/1 7"},
      {JAM_PATH2D, "240/1"},
  });
  EXPECT_EQ(f.from, "Alice");
  EXPECT_EQ(f.msgid, "2:240/7.3 0badcafe") << "blanks around a subfield are dropped";

  EXPECT_EQ(jamLetterText(f, "Hi\r", true),
            "\x01INTL 1:105/42 2:240/7\n\x01"
            "FMPT 3\n\x01MSGID: 2:240/7.3 0badcafe\n\x01REPLY: 1:105/42 12345678\n"
            "\x01PID: Tosser 1.0\n\x01TZUTC: -0500\n\x01"
            "CHRS: LATIN-1 2\n\x01"
            "FLAGS DIR\n"
            "Hi\n"
            "\x01SEEN-BY: 240/1 7\n\x01PATH: 240/1\n\x01Via 20240115120000 1:105/42");
  // An echomail has no INTL line.
  EXPECT_EQ(jamLetterText(f, "Hi", false).substr(0, 9), "\x01MSGID: 2");
}

TEST(JamText, TheTextsLineEnds) {
  const JamFields none;
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } cases[] = {
      {"CR", "one\rtwo\r", "one\ntwo"},
      {"CR LF", "one\r\ntwo\r\n", "one\ntwo"},
      {"LF", "one\ntwo", "one\ntwo"},
      {"NUL", std::string("a\0b", 3), "a b"},
      {"trailing blank lines", "text\r\r  \r\r", "text"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(jamLetterText(none, c.text, false), c.shown) << c.name;
  // A netmail whose addresses are not both known has no INTL line.
  JamFields half = JamFields::of({{JAM_OADDRESS, "2:240/7"}});
  EXPECT_EQ(jamLetterText(half, "Hi", true), "Hi");
}

}  // namespace
