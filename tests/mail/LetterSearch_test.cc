// Finding the next letter that holds a text: in one area's letters, in
// sender, recipient, subject and shown text, and through every area.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/AreaSet.h"
#include "mail/LetterSearch.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "config/Options.h"
#include "core/ColorCodes.h"
#include "tests/support/CoreHome.h"
#include "tests/support/QwkPacket.h"

using namespace orv;
using namespace std::string_literals;

namespace {

class LetterSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    orvtest::QwkPacket p;
    p.conference(0, "Main").conference(1, "Chat").conference(2, "Empty").conference(3, "Sales");
    p.letter(0, "MARY KEEL", "ALL", "Welcome", "Board rules.\n");
    p.letter(1, "ALICE BERG", "ALL", "Winter storm", "Does anybody have a generator?\n");
    p.letter(1, "BOB CHEN", "ALICE BERG", "Winter storm", "Mine is small.\n");
    p.letter(1, "ERIN EVANS", "JOHN DOE", "Saturday", "\x01MSGID: 1:2/3 generator\nSee you.\n");
    p.letter(3, "DAN FOX", "ALL", "For sale", "A GENERATOR, hardly used.\n");
    p.letter(3, "GINA", "ALL", "Colours", "\x01hBig \x01rred\x01n sale\n\x01MSGID: 1:2/3 sofa\n");
    home.makeDir("svc");
    ASSERT_TRUE(orvtest::QwkPacketBuilder(p).files().writeTo(home.path("svc")));
    ASSERT_TRUE(home.core().openFile(home.path("svc"), false).ok());
  }
  int areaNamed(const std::string& name) {
    AreaSet& areas = *home.core().areas();
    for (int i = 0; i < areas.count(); ++i)
      if (areas.info(i).name() == name) return i;
    return -1;
  }
  LetterSet& open(const std::string& name) {
    home.core().areas()->select(areaNamed(name));
    home.core().areas()->openLetters();
    return *home.core().letters();
  }

  CoreHome home;
  LetterSearch search;
};

TEST_F(LetterSearchTest, NextLetterInTheSet) {
  LetterSet& chat = open("Chat");
  struct Case {
    const char* text;
    int after;
    int found;
  } cases[] = {
      {"bob chen", -1, 1},   // sender
      {"alice berg", 0, 1},  // recipient, after the letter that sent it
      {"SATURDAY", -1, 2},   // subject
      {"small", -1, 1},      // text
      {"generator", 0, 0},   // the only one is the current letter: found again last
      {"winter", 1, 0},      // wraps round to the first
      {"1:2/3", -1, -1},     // only in a control line the viewer hides
      {"nowhere", -1, -1},
  };
  for (const Case& c : cases) {
    search.setText(c.text);
    chat.select(2);
    EXPECT_EQ(search.findInSet(chat, c.after), c.found) << c.text;
    EXPECT_EQ(chat.current(), 2) << "the current letter stays";
  }
  search.setText("");
  EXPECT_EQ(search.findInSet(chat, -1), -1);
}

// The colour codes of a BBS text are looked through, its kludge lines not.
TEST_F(LetterSearchTest, ColourCodesAreNoPartOfTheText) {
  LetterSet& sales = open("Sales");
  for (const char* text : {"big red sale", "red sale"}) {
    search.setText(text);
    EXPECT_EQ(search.findInSet(sales, -1), 1) << text;
  }
  for (const char* text : {"hbig", "rred", "sofa"}) {
    search.setText(text);
    EXPECT_EQ(search.findInSet(sales, -1), -1) << text;
  }
}

TEST_F(LetterSearchTest, ThroughEveryArea) {
  using Place = LetterSearch::Place;
  const int chat = areaNamed("Chat"), sales = areaNamed("Sales");
  search.setText("generator");
  Place found = search.findInAreas(home.core(), Place{});
  EXPECT_EQ(found.area, chat);
  EXPECT_EQ(found.index, 0);
  found = search.findInAreas(home.core(), found);
  EXPECT_EQ(found.area, sales);
  EXPECT_EQ(found.index, 0);
  found = search.findInAreas(home.core(), found);  // round again to the first
  EXPECT_EQ(found.area, chat);
  EXPECT_EQ(found.index, 0);
  // Starting in an area with the letter at its start finds it first.
  found = search.findInAreas(home.core(), Place{sales, -1});
  EXPECT_EQ(found.area, sales);

  const int current = home.core().areas()->current();
  search.setText("rules");
  found = search.findInAreas(home.core(), Place{sales, 0});
  EXPECT_EQ(found.area, areaNamed("Main"));
  search.setText("nowhere");
  EXPECT_EQ(search.findInAreas(home.core(), Place{}).area, -1);
  EXPECT_EQ(home.core().areas()->current(), current) << "the current area stays";
}

// Where the last search ended is kept for the same text in the same
// service only.
TEST_F(LetterSearchTest, TheLastPlaceFoundLastsWhileTextAndServiceDo) {
  LetterSearch& search = home.core().search();
  search.setText("generator");
  search.setLastFound(LetterSearch::Place{areaNamed("Sales"), 0});
  search.setFound(LetterSearch::Place{areaNamed("Sales"), 0});
  search.setText("generator");
  EXPECT_EQ(search.lastFound().area, areaNamed("Sales"));
  search.setText("storm");
  EXPECT_EQ(search.lastFound().area, -1);
  search.setLastFound(LetterSearch::Place{areaNamed("Chat"), 1});
  home.core().close();
  EXPECT_EQ(search.lastFound().area, -1);
  EXPECT_EQ(search.takeFound().area, -1);
  EXPECT_EQ(search.text(), "storm") << "the text stays for the next service";
}

}  // namespace

// In a mailbox the raw bytes of a plain letter rule it out; a letter whose
// text is encoded, or that holds the word raw, is searched as shown. Every
// letter's answer is that of its shown text.
TEST(MailboxSearch, EncodedLettersMatchAsShown) {
  const std::string mbox =
      "From a@x Mon Jan  1 10:00:00 2001\n"
      "From: A <a@x>\nSubject: plain\nX-Word: hidden in the header\n\n"
      "Just plain words, and a\0NUL.\n\n"
      "From b@x Mon Jan  1 10:00:00 2001\n"
      "From: B <b@x>\nSubject: qp\nContent-Type: text/plain; charset=utf-8\n"
      "Content-Transfer-Encoding: quoted-printable\n\n"
      "soft=\n break and =48ex code and caf=C3=A9\n\n"
      "From c@x Mon Jan  1 10:00:00 2001\n"
      "From: C <c@x>\nSubject: base64\nContent-Type: text/plain\n"
      "Content-Transfer-Encoding: base64\n\n"
      "c2VjcmV0IHdvcmQgaW5zaWRl\n\n"
      "From d@x Mon Jan  1 10:00:00 2001\n"
      "From: D <d@x>\nSubject: parts\nMIME-Version: 1.0\n"
      "Content-Type: multipart/mixed; boundary=\"b\"\n\n"
      "--b\nContent-Type: text/plain\n\nthe part text\n"
      "--b\nContent-Type: application/pdf; name=\"notes.pdf\"\n"
      "Content-Transfer-Encoding: base64\n\nJVBERi0=\n--b--\n\n"
      "From e@x Mon Jan  1 10:00:00 2001\n"
      "From: E <e@x>\nSubject: crlf\r\nContent-Type: text/plain; charset=iso-8859-1\r\n\r\n"
      "Line one\r\nLine two caf\xe9\r\n\n"
      "From f@x Mon Jan  1 10:00:00 2001\n"
      "From: =?UTF-8?Q?J=C3=B6rg?= <j@x>\nSubject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe_encoded?=\n"
      "Content-Type: text/html; charset=utf-8\n\n<p>tags &amp; entities</p>\n\n"
      "From g@x Mon Jan  1 10:00:00 2001\n"
      "Subject: headless\nevery line of it a header line\n"s;
  struct Case {
    const char* text;
    int found;  // the letter (in mailbox order) that holds it first; -1: none
  } cases[] = {
      {"plain words", 0},     {"a nul", 0},
      {"hidden", -1},         {"soft break", 1},
      {"hex code", 1},        {"café", 1},
      {"secret word", 2},     {"c2VjcmV0", -1},
      {"the part text", 3},   {"attachment: notes", 3},
      {"jvberi0", -1},        {"line one\nline", 4},
      {"two café", 4},        {"line two", 4},
      {"tags & entities", 5}, {"amp;", -1},
      {"grüße encoded", 5},   {"jörg", 5},
      {"of it a header", 6},  {"nowhere", -1},
  };
  CoreHome home;
  home.makeDir("mail");
  const std::string path = home.put("mail/mbox", mbox);
  home.options().set(SLOT_UNIX_MAIL, path);
  ASSERT_TRUE(home.core().openFile(path, true).ok());
  home.core().areas()->openLetters(0);
  LetterSet& set = *home.core().letters();
  ASSERT_EQ(set.count(), 7);
  LetterSearch search;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    search.setText(c.text);
    EXPECT_EQ(search.findInSet(set, -1), c.found);
    for (int i = 0; i < set.count(); ++i) {
      const LetterInfo& info = set.info(i);
      bool shown = search.finder().foundIn(info.from(), info.coding()) ||
                   search.finder().foundIn(info.to(), info.coding()) ||
                   search.finder().foundIn(info.subject(), info.coding());
      if (!shown) {
        const std::string& body = set.body(i);
        shown = search.finder().foundIn(body, set.info(i).coding(), true);
      }
      EXPECT_EQ(search.holds(set, i), shown) << "letter " << i;
    }
  }
}
