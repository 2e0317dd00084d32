// The orders of the letter list on real driver data: thread order from
// @MSGID/@REPLY lines, HEADERS.DAT fields, reply numbers and mailbox
// Message-ID, In-Reply-To and References; date and sender order; a set
// sorted once keeps its order until its letters change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/OptionTable.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Mbox.h"
#include "tests/support/QwkPacket.h"

using namespace orv;

namespace {

using Order = LetterSet::Order;
using Lines = std::vector<std::string>;

class LetterOrders : public testing::Test {
 protected:
  // Opens the packet p as a directory and the letters of conference "Chat".
  void openQwk(const orvtest::QwkPacket& p) {
    home.makeDir("svc");
    ASSERT_TRUE(orvtest::QwkPacketBuilder(p).files().writeTo(home.path("svc")));
    ASSERT_TRUE(home.core().openFile(home.path("svc"), false).ok());
    AreaSet& areas = *home.core().areas();
    for (int i = 0; i < areas.count(); ++i)
      if (areas.info(i).name() == "Chat") areas.select(i);
    ASSERT_EQ(areas.name(), "Chat");
    areas.openLetters();
  }
  void openMbox(const orvtest::Mbox& box) {
    home.makeDir("mail");
    ASSERT_TRUE(orvtest::writeWhole(home.path("mail/inbox"), orvtest::MboxBuilder(box).text()));
    home.options().set(SLOT_UNIX_MAIL, home.path("mail/inbox"));
    ASSERT_TRUE(home.core().openFile(home.path("mail/inbox"), true).ok());
    home.core().areas()->select(0);
    home.core().areas()->openLetters();
  }
  LetterSet& set() { return *home.core().letters(); }
  // The subjects in the set's order, with two dots a thread level.
  Lines shown() {
    Lines out;
    for (int i = 0; i < set().count(); ++i)
      out.push_back(std::string(static_cast<size_t>(set().depth(i)) * 2, '.') +
                    std::string(set().info(i).subject()));
    return out;
  }

  CoreHome home;
};

TEST_F(LetterOrders, QwkThreadsByKludgesHeadersAndNumbers) {
  orvtest::QwkPacket p;
  p.conference(0, "Main").conference(1, "Chat");
  // Driver order: replies come before the letters they answer.
  auto& reply2 =
      p.letter(1, "CAROL", "BOB", "second reply", "@MSGID: 1:1/1 c3\n@REPLY: 1:1/1 b2\nText\n");
  reply2.number = 103;
  auto& first = p.letter(1, "ALICE", "ALL", "question", "@MSGID: 1:1/1 a1\nText\n");
  first.number = 101;
  auto& reply1 =
      p.letter(1, "BOB", "ALICE", "first reply", "@MSGID: 1:1/1 b2\n@REPLY: 1:1/1 a1\nOk\n");
  reply1.number = 102;
  auto& byNumber = p.letter(1, "DAN", "ALICE", "by number", "Text\n");
  byNumber.number = 104;
  byNumber.replyTo = 101;
  auto& viaHeaders = p.letter(1, "ERIN", "DAN", "via headers", "Text\n");
  viaHeaders.number = 105;
  viaHeaders.headerLines = {"Message-ID: <e5@bbs>", "In-Reply-To: 1:1/1 b2"};
  auto& other = p.letter(1, "FRED", "ALL", "other", "Text\n");
  other.number = 106;
  // An id of its own and no link: only the "Re: " the driver drops tells.
  auto& lostLinks = p.letter(1, "GUS", "ALL", "Re: other", "@MSGID: 1:1/1 g7\nText\n");
  lostLinks.number = 107;
  openQwk(p);

  set().sort(Order::Thread);
  EXPECT_EQ(shown(), (Lines{"question", "..first reply", "....second reply", "....via headers",
                            "..by number", "other", "..other"}));
  // Another order puts every letter back on level 0.
  set().sort(Order::Number);
  EXPECT_EQ(shown(), (Lines{"second reply", "question", "first reply", "by number", "via headers",
                            "other", "other"}));
}

TEST_F(LetterOrders, MailboxThreadsByMessageIds) {
  orvtest::Mbox box;
  auto& late = box.letter("Carol <c@x>", "john@x", "Re: Regatta", "c\n");
  late.extraHeaders = {"Message-ID: <c@x>", "In-Reply-To: <b@x>", "References: <a@x>\n\t<b@x>"};
  auto& root = box.letter("Anna <a@x>", "john@x", "Regatta", "a\n");
  root.extraHeaders = {"Message-ID: <a@x>"};
  auto& middle = box.letter("Bob <b@x>", "anna@x", "Re: Regatta", "b\n");
  middle.extraHeaders = {"Message-ID: <b@x>", "References: <a@x>"};
  auto& alone = box.letter("Dan <d@x>", "john@x", "Boats", "d\n");
  alone.extraHeaders = {"Message-ID: <d@x>"};
  // A reply whose links were lost goes under its subject's letter; a new
  // letter of that subject starts a thread of its own.
  auto& lost = box.letter("Erin <e@x>", "john@x", "Re: Boats", "e\n");
  lost.extraHeaders = {"Message-ID: <e@x>"};
  auto& again = box.letter("Fred <f@x>", "john@x", "Boats", "f\n");
  again.extraHeaders = {"Message-ID: <f@x>"};
  openMbox(box);

  set().sort(Order::Thread);
  // The driver drops "Re: ".
  EXPECT_EQ(shown(), (Lines{"Regatta", "..Regatta", "....Regatta", "Boats", "..Boats", "Boats"}));
  EXPECT_EQ(set().info(0).from(), "Anna");
  EXPECT_EQ(set().info(2).from(), "Carol");
}

TEST_F(LetterOrders, DateAndSenderTiesInDriverOrder) {
  orvtest::QwkPacket p;
  p.conference(0, "Main").conference(1, "Chat");
  struct Given {
    const char* from;
    const char* date;
    const char* time;
    const char* subject;
  } given[] = {{"bob", "03-12-24", "10:00", "b1"},
               {"ALICE", "12-31-99", "23:59", "a1"},
               {"Bob", "03-12-24", "09:59", "b2"},
               {"carol", "01-01-00", "00:00", "c1"},
               {"alice", "03-12-24", "10:00", "a2"}};
  for (const Given& g : given) {
    auto& l = p.letter(1, g.from, "ALL", g.subject, "x\n");
    l.date = g.date;
    l.time = g.time;
  }
  openQwk(p);
  set().sort(Order::Date);
  EXPECT_EQ(shown(), (Lines{"a1", "c1", "b2", "b1", "a2"}));  // 1999 before 2000
  set().sort(Order::Sender);
  EXPECT_EQ(shown(), (Lines{"a1", "a2", "b1", "b2", "c1"}));  // case ignored, ties kept
}

TEST_F(LetterOrders, ASetSortedOnceIsSortedAgainAfterItsLettersChange) {
  orvtest::QwkPacket p;
  p.conference(0, "Main").conference(1, "Chat");
  for (const char* subject : {"c", "a", "b"}) p.letter(1, "ALICE", "ALL", subject, "x\n");
  openQwk(p);
  set().sort(Order::Subject);
  EXPECT_EQ(shown(), (Lines{"a", "b", "c"}));
  set().select(1);
  set().sort(Order::Subject);  // the same order: nothing moves, the current letter stays
  EXPECT_EQ(set().current(), 1);
  EXPECT_EQ(set().subject(), "b");
  set().reload();  // driver order again, and the next sort sorts
  EXPECT_EQ(shown(), (Lines{"c", "a", "b"}));
  EXPECT_EQ(set().order(), Order::Number);
  set().sort(Order::Subject);
  EXPECT_EQ(shown(), (Lines{"a", "b", "c"}));
}

}  // namespace
