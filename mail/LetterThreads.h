// Orvandel - mail/LetterThreads.h
// The thread order of an area's letters: each reply under the letter it
// answers, found by message id (Message-ID with In-Reply-To and References,
// the @MSGID and @REPLY lines), else by the number it answers, else under
// the first letter of the same subject. Ids and subjects are held as 64-bit
// hashes, so that ordering a large mailbox takes a few dozen bytes a letter.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ThreadKey.h"

namespace orv {

// What the letters tell about their places in threads.
struct ThreadLetters {
  struct Entry {
    uint64_t id = 0;           // threadKey of its own message id, 0 when none
    uint64_t subject = 0;      // threadKey of its threadSubject
    uint32_t firstParent = 0;  // its ids answered: parents[firstParent ...
    uint32_t parentCount = 0;  // ... + parentCount), the nearest last
    int number = 0;            // its number
    int replyTo = 0;           // the number it answers, 0 when none
    int index = 0;             // its place in driver order
    bool answers = false;      // its subject begins with a reply prefix ("Re:")
  };
  std::vector<Entry> entries;
  std::vector<uint64_t> parents;

  // Adds a letter; id and parents are message ids as the letter gives them.
  // answers: the letter's subject had a reply prefix the subject given no
  // longer shows (one it still shows is seen here).
  void add(const std::string& id, const std::vector<std::string>& parentIds, int number,
           int replyTo, std::string_view subject, int index, bool answers = false);
  // The same with the ids as their threadKey hashes.
  void putKeys(size_t position, uint64_t id, const uint64_t* parentKeys, size_t parentCount,
               int number, int replyTo, std::string_view subject, int index, bool answers);
  // The same into entries[position] (entries already sized), so that the
  // letters can be added in any order; parents are kept in the order added.
  void put(size_t position, const std::string& id, const std::vector<std::string>& parentIds,
           int number, int replyTo, std::string_view subject, int index, bool answers = false);
};

// The letters in thread order: the first letters of the threads by driver
// order, each followed by its replies (by driver order, each with its own
// replies below it). order gets positions in letters.entries, depth the
// level of each of those positions (0 for the first letter of a thread). A
// link that would close a loop is not followed.
void threadOrder(const ThreadLetters& letters, std::vector<int>* order, std::vector<int>* depth);

// The positions in letters.entries by driver order (Entry::index), those of
// one index in their order.
void byDriverOrder(const ThreadLetters& letters, std::vector<int>* out);

// The subject as threads compare it: leading "Re:" (any case, also "Re[2]:"
// and "Re^2:") and blanks removed, letters in lower case.
std::string threadSubject(std::string_view subject);

}  // namespace orv
