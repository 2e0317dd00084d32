// The letter record keeps its texts in one block, its own or a piece of a
// letter set's pool: every text and the address come back as given, through
// copies, moves and the pool, and a copy outlives the pool it came from.

#include "core/LetterInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv;

namespace {

struct Texts {
  std::string from, to, subject, date;
  const char* address;  // parsed into the record's address; nullptr: none
};

LetterInfo make(const Texts& t) {
  NetAddress a;
  if (t.address) a.parse(t.address);
  LetterFields f;
  f.firstArea = 3;
  f.index = 7;
  f.from = t.from;
  f.to = t.to;
  f.subject = t.subject;
  f.date = t.date;
  f.number = 12;
  f.replyTo = 5;
  f.area = 2;
  f.attributes = ATTR_PRIVATE;
  f.address = t.address ? &a : nullptr;
  return LetterInfo(f);
}

void expectTexts(const LetterInfo& l, const Texts& t, const std::string& what) {
  EXPECT_EQ(l.from(), t.from) << what;
  EXPECT_EQ(l.to(), t.to) << what;
  EXPECT_EQ(l.subject(), t.subject) << what;
  EXPECT_EQ(l.date(), t.date) << what;
  NetAddress a;
  if (t.address) a.parse(t.address);
  EXPECT_EQ(l.netAddress().format(false), a.format(false)) << what;
  EXPECT_EQ(l.netAddress().format(true), a.format(true)) << what;
  EXPECT_EQ(l.globalArea(), 5) << what;
  EXPECT_EQ(l.number(), 12) << what;
}

const std::vector<Texts>& cases() {
  static const std::vector<Texts> kCases = {
      {"Ann", "Bob", "Hello", "01-15-24 12:00", nullptr},
      {"", "", "", "", nullptr},
      {"Carol Jones", "", "Re: a subject well past the short-string size of a string",
       "Mon, 15 Jan 2024 12:00:00 +0000", "carol@example.org"},
      {"Sysop", "All", "Netmail", "15 Jan 24", "2:240/35.7"},
      {"x", "y", std::string(300, 's'), "d", "user@host"},
  };
  return kCases;
}

TEST(LetterInfo, TextsAndAddressComeBackThroughCopiesMovesAndThePool) {
  TextPool pool;
  std::vector<LetterInfo> pooled;
  for (const Texts& t : cases()) {
    LetterInfo own = make(t);
    expectTexts(own, t, "own block");
    LetterInfo copy(own);
    expectTexts(copy, t, "copy");
    LetterInfo moved(std::move(copy));
    expectTexts(moved, t, "moved");
    moved.moveTextsInto(pool);
    expectTexts(moved, t, "pooled");
    pooled.push_back(std::move(moved));
  }
  // Enough letters to need more than one piece of the pool.
  for (int i = 0; i < 3000; ++i) {
    LetterInfo l = make(cases()[2]);
    l.moveTextsInto(pool);
    pooled.push_back(std::move(l));
  }
  for (size_t i = 0; i < cases().size(); ++i) expectTexts(pooled[i], cases()[i], "after growth");
  expectTexts(pooled.back(), cases()[2], "last");

  // A copy is its own: it stays when the pool goes.
  std::vector<LetterInfo> copies(pooled.begin(), pooled.begin() + cases().size());
  pooled.clear();
  pool.clear();
  for (size_t i = 0; i < cases().size(); ++i) expectTexts(copies[i], cases()[i], "copy of pooled");
}

TEST(LetterInfo, AnAddressLearnedLaterKeepsTheTexts) {
  TextPool pool;
  LetterInfo l = make(cases()[0]);
  l.moveTextsInto(pool);
  NetAddress a;
  a.parse("1:2/3");
  a.set(a.zone(), a.net(), a.node(), 4);
  l.setNetAddress(a);
  EXPECT_EQ(l.netAddress().format(false), std::optional<std::string>("1:2/3.4"));
  EXPECT_EQ(l.from(), "Ann");
  EXPECT_EQ(l.date(), "01-15-24 12:00");
}

TEST(LetterInfo, AnOverlongTextIsCut) {
  const std::string huge(20000, 'h');
  LetterFields f;
  f.from = f.to = f.subject = f.date = huge;
  f.number = 1;
  LetterInfo l(f);
  EXPECT_EQ(l.from().size(), 12000u);
  EXPECT_EQ(l.date(), huge.substr(0, 12000));
}

}  // namespace

namespace {

// A subject given with the form it is written in: lists get it without the
// reply prefix, the viewer as written, through copies and the pool too; a
// written form that does not end in the subject is not taken.
TEST(LetterInfo, TheSubjectAsWrittenBesideItsBareForm) {
  struct {
    const char *subject, *written, *bare, *shown;
  } cases[] = {
      {"Winter storm", "Re: Winter storm", "Winter storm", "Re: Winter storm"},
      {"Winter storm", "RE: Winter storm", "Winter storm", "RE: Winter storm"},
      {"Winter storm", "", "Winter storm", "Winter storm"},
      {"Winter storm", "Something else", "Winter storm", "Winter storm"},
      {"", "Re: ", "", "Re: "},
  };
  TextPool pool;
  for (const auto& c : cases) {
    LetterFields f;
    f.subject = c.subject;
    f.writtenSubject = c.written;
    LetterInfo own(f);
    LetterInfo copy(own);
    LetterInfo pooled(own);
    pooled.moveTextsInto(pool);
    for (const LetterInfo* l : {&own, &copy, &pooled}) {
      EXPECT_EQ(l->subject(), c.bare) << c.written;
      EXPECT_EQ(l->writtenSubject(), c.shown) << c.written;
    }
  }
}

}  // namespace
