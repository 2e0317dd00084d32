// The thread order: links by message id, then by reply number, then by
// subject; levels; loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "mail/LetterThreads.h"

using namespace orv;

namespace {

// One letter as a test gives it.
struct Given {
  int index;
  std::string subject;
  std::string id = "";
  std::vector<std::string> parents = {};
  int number = 0;
  int replyTo = 0;
};

Given entry(int index, const std::string& subject, std::string id = "",
            std::vector<std::string> parents = {}, int number = 0, int replyTo = 0) {
  return Given{index, subject, std::move(id), std::move(parents), number, replyTo};
}

// "subject#index" of each letter in thread order, with two dots a level.
std::vector<std::string> threaded(const std::vector<Given>& given) {
  ThreadLetters letters;
  for (const Given& g : given)
    letters.add(g.id, g.parents, g.number, g.replyTo, g.subject, g.index);
  std::vector<int> order, depth;
  threadOrder(letters, &order, &depth);
  EXPECT_EQ(order.size(), given.size());
  EXPECT_EQ(depth.size(), given.size());
  std::vector<std::string> out;
  for (size_t k = 0; k < order.size(); ++k) {
    const Given& g = given[static_cast<size_t>(order[k])];
    out.push_back(std::string(static_cast<size_t>(depth[k]) * 2, '.') + g.subject + "#" +
                  std::to_string(g.index));
  }
  return out;
}

TEST(LetterThreads, MessageIdsPutRepliesUnderTheirLetters) {
  // Given in an order other than driver order: a reply before its letter.
  std::vector<Given> e = {
      entry(3, "c", "<c>", {"<a>", "<b>"}),  // answers b, which answers a
      entry(1, "a", "<a>"),
      entry(4, "d", "<d>", {"<a>"}),
      entry(2, "b", "<b>", {"<a>"}),
      entry(5, "e", "<e>", {"<gone>", "<b>"}),  // the nearest known id counts: b
      entry(6, "x", "<x>"),
  };
  EXPECT_EQ(threaded(e),
            (std::vector<std::string>{"a#1", "..b#2", "....c#3", "....e#5", "..d#4", "x#6"}));
}

TEST(LetterThreads, AfterADeepReplyTheNextOneHigherUp) {
  std::vector<Given> e = {
      entry(1, "r", "<r>"),          entry(2, "a", "<a>", {"<r>"}), entry(3, "b", "<b>", {"<a>"}),
      entry(4, "c", "<c>", {"<b>"}), entry(5, "d", "<d>", {"<r>"}), entry(6, "s", "<s>"),
  };
  EXPECT_EQ(threaded(e),
            (std::vector<std::string>{"r#1", "..a#2", "....b#3", "......c#4", "..d#5", "s#6"}));
}

TEST(LetterThreads, ReplyNumbersThenSubjects) {
  std::vector<Given> e = {
      entry(1, "Winter storm", "", {}, 1201),         entry(2, "Saturday", "", {}, 1202),
      entry(3, "Winter storm", "", {}, 1203, 1202),    // its number wins over its subject
      entry(4, "Re: winter STORM", "", {}, 1204),      // no link: the subject's first letter
      entry(5, "Lost", "", {"<unknown>"}, 1205, 999),  // links that lead nowhere: a thread of its own
  };
  EXPECT_EQ(threaded(e), (std::vector<std::string>{"Winter storm#1", "..Re: winter STORM#4",
                                                   "Saturday#2", "..Winter storm#3", "Lost#5"}));
}

TEST(LetterThreads, AnIdWithoutLinksStartsAThreadUnlessItsSubjectAnswers) {
  // Mail where a reply lost its References: only its "Re:" tells.
  std::vector<Given> e = {
      entry(1, "Serial library", "<a>"),
      entry(2, "Serial library", "<b>"),       // a new letter of the same subject
      entry(3, "Re: serial library ", "<c>"),  // a reply whose links were lost
      entry(4, "Regatta", "<d>"),
  };
  EXPECT_EQ(threaded(e), (std::vector<std::string>{"Serial library#1", "..Re: serial library #3",
                                                   "Serial library#2", "Regatta#4"}));
}

TEST(LetterThreads, LoopsAndSelfLinksAreCut) {
  std::vector<Given> e = {
      entry(1, "p", "<p>", {"<q>"}),
      entry(2, "q", "<q>", {"<p>"}),
      entry(3, "s", "<s>", {"<s>"}, 7, 7),
  };
  EXPECT_EQ(threaded(e), (std::vector<std::string>{"p#1", "..q#2", "s#3"}));
}

TEST(LetterThreads, SubjectsAsThreadsCompareThem) {
  struct Case {
    const char* subject;
    const char* key;
  } cases[] = {{"Re: Hello", "hello"},
               {"RE:RE: Hello ", "hello"},
               {"Re[2]: Hello", "hello"},
               {"Re^3: Hello", "hello"},
               {"Regatta", "regatta"},
               {"Re", "re"},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(threadSubject(c.subject), c.key) << c.subject;
}

// Driver order by counting (indexes close together) and by sorting (far
// apart), each against a stable sort by index.
TEST(LetterThreads, DriverOrderKeepsTiesInTheirOrder) {
  const std::vector<std::vector<int>> cases = {
      {0, 1, 2, 3},                              // already in order
      {3, 1, 2, 1, 0, 3},                        // close together, with ties
      {2000000000, -5, 7, -5, INT32_MIN, 7, 0},  // far apart, with ties
  };
  for (const std::vector<int>& indexes : cases) {
    ThreadLetters letters;
    for (int index : indexes) {
      letters.entries.emplace_back();
      letters.entries.back().index = index;
    }
    std::vector<int> expected(indexes.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
    std::stable_sort(expected.begin(), expected.end(), [&indexes](int a, int b) {
      return indexes[static_cast<size_t>(a)] < indexes[static_cast<size_t>(b)];
    });
    std::vector<int> got;
    byDriverOrder(letters, &got);
    EXPECT_EQ(got, expected) << indexes.size() << " letters";
  }
}

}  // namespace
