// Orvandel - mail/LetterThreads.h
// The thread order of an area's letters: each reply under the letter it
// answers, found by message id (Message-ID with In-Reply-To and References,
// the @MSGID and @REPLY lines), else by the number it answers, else under
// the first letter of the same subject.

#pragma once

#include <string>
#include <vector>

namespace orv {

// What one letter tells about its place in a thread.
struct ThreadEntry {
  std::string id;                    // its own message id, empty when none
  std::vector<std::string> parents;  // the ids it answers, the nearest last
  int number = 0;                    // its number
  int replyTo = 0;                   // the number it answers, 0 when none
  std::string subject;               // its subject
  int index = 0;                     // its place in driver order
};

// The entries in thread order: the first letters of the threads by driver
// order, each followed by its replies (by driver order, each with its own
// replies below it). order gets positions in entries, depth the level of
// each of those positions (0 for the first letter of a thread). A link that
// would close a loop is not followed.
void threadOrder(const std::vector<ThreadEntry>& entries, std::vector<int>* order,
                 std::vector<int>* depth);

// The subject as threads compare it: leading "Re:" (any case, also "Re[2]:"
// and "Re^2:") and blanks removed, letters in lower case.
std::string threadSubject(const std::string& subject);

}  // namespace orv
