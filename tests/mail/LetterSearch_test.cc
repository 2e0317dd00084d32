// Finding the next letter that holds a text: in one area's letters, in
// sender, recipient, subject and shown text, and through every area.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/AreaSet.h"
#include "mail/LetterSearch.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/QwkPacket.h"

using namespace orv;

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
