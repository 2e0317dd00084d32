// Tests of the text steps the reading drivers share.

#include "drivers/LetterText.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

// Checks the byte removal and replacement done in place on a letter's text, and the reading of
// message and reply identifiers from its control lines. Both tests run a table of inputs through
// the functions and compare the results exactly.
TEST(LetterText, RemoveAndReplaceBytes) {
  const struct {
    std::string text;
    char c;
    std::string removed, replaced;  // without c; with c as '#'
  } cases[] = {
      {"a\nb\nc", '\n', "abc", "a#b#c"},
      {"\n\nab\n\n", '\n', "ab", "##ab##"},
      {"\n\n\n", '\n', "", "###"},
      {"none", '\n', "none", "none"},
      {"", '\n', "", ""},
      {std::string("a\0b\0", 4), '\0', "ab", "a#b#"},
  };
  for (const auto& c : cases) {
    std::string s = c.text;
    // The result is the new length, and what lies behind it is not looked at: "a\nb\nc" gives 3
    // and "abc". An empty string has no byte to point to, so the call is left out.
    size_t n = s.empty() ? 0 : removeAll(&s[0], s.size(), c.c);
    EXPECT_EQ(s.substr(0, n), c.removed) << c.text;
    s = c.text;
    if (!s.empty()) replaceAll(&s[0], s.size(), c.c, '#');
    EXPECT_EQ(s, c.replaced) << c.text;
  }
}

TEST(LetterText, FtnThreadIdsFromTheControlLines) {
  struct Case {
    std::string text;
    const char* msgid;
    const char* reply;
  } cases[] = {
      {"\x01MSGID: 2:240/50 1a2b3c4d\n\x01REPLY: 2:240/1 99aa\nHello\n", "2:240/50 1a2b3c4d",
       "2:240/1 99aa"},
      {"\x01MSGID: 1:2/3 abc\r\nText\r\n", "1:2/3 abc", ""},           // CR LF
      {"\x01PID: X\n\x01REPLY:  1:2/3 def  \nText", "", "1:2/3 def"},  // blanks around
      {"Text \x01MSGID: 1:2/3 no\nmore", "", ""},                      // not at a line start
      {"\x01MSGID: a\n\x01MSGID: b\n", "a", ""},                       // the first counts
      {"", "", ""},
      {"\x01MSGID:", "", ""},
  };
  for (const Case& c : cases) {
    // Starting from "old" shows that an identifier the text lacks is emptied, not left as it was.
    std::string msgid = "old", reply = "old";
    ftnThreadIds(c.text, &msgid, &reply);
    EXPECT_EQ(msgid, c.msgid) << c.text;
    EXPECT_EQ(reply, c.reply) << c.text;
  }
}
