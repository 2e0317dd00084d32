// The thread order: links by message id, then by reply number, then by
// subject; levels; loops.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/LetterThreads.h"

using namespace orv;

namespace {

// "subject#index" of each entry in thread order, with two dots a level.
std::vector<std::string> threaded(const std::vector<ThreadEntry>& entries) {
  std::vector<int> order, depth;
  threadOrder(entries, &order, &depth);
  EXPECT_EQ(order.size(), entries.size());
  EXPECT_EQ(depth.size(), entries.size());
  std::vector<std::string> out;
  for (size_t k = 0; k < order.size(); ++k)
    out.push_back(std::string(static_cast<size_t>(depth[k]) * 2, '.') +
                  entries[static_cast<size_t>(order[k])].subject + "#" +
                  std::to_string(entries[static_cast<size_t>(order[k])].index));
  return out;
}

ThreadEntry entry(int index, const std::string& subject, std::string id = "",
                  std::vector<std::string> parents = {}, int number = 0, int replyTo = 0) {
  ThreadEntry e;
  e.index = index;
  e.subject = subject;
  e.id = std::move(id);
  e.parents = std::move(parents);
  e.number = number;
  e.replyTo = replyTo;
  return e;
}

TEST(LetterThreads, MessageIdsPutRepliesUnderTheirLetters) {
  // Given in an order other than driver order: a reply before its letter.
  std::vector<ThreadEntry> e = {
      entry(3, "c", "<c>", {"<a>", "<b>"}),  // answers b, which answers a
      entry(1, "a", "<a>"),
      entry(4, "d", "<d>", {"<a>"}),
      entry(2, "b", "<b>", {"<a>"}),
      entry(5, "e", "<e>", {"<gone>", "<b>"}),  // the nearest known id counts: b
      entry(6, "x", "<x>"),
  };
  EXPECT_EQ(threaded(e), (std::vector<std::string>{"a#1", "..b#2", "....c#3", "....e#5", "..d#4",
                                                   "x#6"}));
}

TEST(LetterThreads, ReplyNumbersThenSubjects) {
  std::vector<ThreadEntry> e = {
      entry(1, "Winter storm", "", {}, 1201),
      entry(2, "Saturday", "", {}, 1202),
      entry(3, "Winter storm", "", {}, 1203, 1202),  // its number wins over its subject
      entry(4, "Re: winter STORM", "", {}, 1204),      // no link: the subject's first letter
      entry(5, "Lost", "", {"<unknown>"}, 1205, 999),  // links that lead nowhere: a thread of its own
  };
  EXPECT_EQ(threaded(e), (std::vector<std::string>{"Winter storm#1", "..Re: winter STORM#4",
                                                   "Saturday#2", "..Winter storm#3", "Lost#5"}));
}

TEST(LetterThreads, LoopsAndSelfLinksAreCut) {
  std::vector<ThreadEntry> e = {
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
  } cases[] = {{"Re: Hello", "hello"},   {"RE:RE: Hello ", "hello"}, {"Re[2]: Hello", "hello"},
               {"Re^3: Hello", "hello"}, {"Regatta", "regatta"},   {"Re", "re"},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(threadSubject(c.subject), c.key) << c.subject;
}

}  // namespace
