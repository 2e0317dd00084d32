// Orvandel - tests/support/SeededText.cc

#include "tests/support/SeededText.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace orvtest {

namespace {

// Random numbers from one 64-bit state are scaled to ranges, the ranges pick words from these
// tables, and the words are built into subjects, lines and whole letters. Each draw moves the
// state, so the text depends on the seed and on the calls made before. Adding or dropping a draw,
// or changing the size of a table, alters what later calls return.
const char* const kWords[] = {
    "the",      "mail",   "packet",  "reader", "offline", "board",   "message", "reply",
    "area",     "sysop",  "modem",   "night",  "call",    "file",    "archive", "upload",
    "download", "echo",   "node",    "net",    "zone",    "point",   "baud",    "line",
    "system",   "door",   "game",    "chat",   "user",    "list",    "and",     "of",
    "to",       "in",     "is",      "it",     "that",    "for",     "on",      "with",
    "as",       "was",    "at",      "by",     "this",    "from",    "but",     "not",
    "or",       "have",   "old",     "new",    "good",    "fast",    "slow",    "long",
    "short",    "small",  "large",   "quiet",  "weather", "harbour", "garden",  "kitchen",
    "bicycle",  "radio",  "library", "river",  "winter",  "summer",  "printer", "keyboard",
    "screen",   "colour", "disk",    "floppy", "memory",  "driver",  "editor",  "tagline",
    "question", "answer", "problem", "idea",   "meeting", "weekend", "friday",  "morning",
    "evening",  "coffee", "really",  "maybe",  "always",  "never",   "often",   "again",
    "still",    "soon",   "later",   "today",  "think",   "know",    "read",    "write",
    "send",     "get",    "make",    "find",   "try",     "use",     "would",   "could",
    "should",   "might",  "will",    "can",    "must",    "does",    "did",     "has"};
const size_t kWordCount = sizeof kWords / sizeof kWords[0];

const char* const kFirst[] = {"ALICE", "BOB",  "CAROL", "DAVE", "ERIN", "FRANK", "GRACE", "HEIDI",
                              "IVAN",  "JUDY", "KARL",  "LENA", "MIKE", "NINA",  "OSCAR", "PEGGY"};
const char* const kLast[] = {"ANDERSON", "BERG",   "CHEN",   "DUBOIS",  "EVANS",
                             "FISCHER",  "GARCIA", "HOLM",   "IVERSEN", "JONES",
                             "KOWALSKI", "LARSEN", "MARTIN", "NOVAK"};

const char* const kTaglines[] = {"... Backup not found: (A)bort, (R)etry, (P)anic",
                                 "... A bird in the hand makes it hard to type.",
                                 "... Nothing is foolproof to a talented fool.",
                                 "... I'd rather be reading my mail offline."};

}  // namespace

uint64_t SeededText::next() {
  // The step is odd, so the state runs through all 2^64 values before it repeats, and a seed of 0
  // works like any other. The lines below only mix a copy.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t SeededText::below(uint32_t n) {
  // Leaves without drawing, so the state does not move.
  if (n == 0) return 0;
  // Multiplies the upper 32 bits by n and keeps the top half, which is always less than n: for n =
  // 4 a draw of 0xC0000000 gives 3.
  return static_cast<uint32_t>(((next() >> 32) * n) >> 32);
}

int SeededText::between(int low, int high) {
  if (high <= low) return low;
  return low + static_cast<int>(below(static_cast<uint32_t>(high - low + 1)));
}

// The top 53 bits scaled by 2^-53 lie in [0, 1), so a p of 0 is never true and a p of 1 always is.
bool SeededText::chance(double p) { return (next() >> 11) * (1.0 / 9007199254740992.0) < p; }

const char* SeededText::word() { return kWords[below(kWordCount)]; }

std::string SeededText::name() {
  return std::string(kFirst[below(sizeof kFirst / sizeof kFirst[0])]) + " " +
         kLast[below(sizeof kLast / sizeof kLast[0])];
}

std::string SeededText::subject() {
  std::string s;
  int words = between(1, 4);
  for (int i = 0; i < words; ++i) {
    const char* w = word();
    // The 1 is for the space, counted for the first word too: after 17 characters a word of 7
    // still fits and one of 8 ends the subject. Table words have at most 8 letters, so the first
    // is always taken and s[0] below exists.
    if (s.size() + std::strlen(w) + 1 > 25) break;
    if (!s.empty()) s += " ";
    s += w;
  }
  s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string SeededText::date() {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", between(1, 12), between(1, 28), between(23, 24));
  return buf;
}

std::string SeededText::time() {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", between(0, 23), between(0, 59));
  return buf;
}

void SeededText::appendLines(std::string& out, int lines, int width) {
  for (int i = 0; i < lines; ++i) {
    int target = between(width / 2, width);
    int length = 0;
    for (;;) {
      const char* w = word();
      int n = static_cast<int>(std::strlen(w));
      // The first word is taken whatever the target; from width 16 up it always fits. A word that
      // does not fit is dropped, not carried to the next line.
      if (length > 0 && length + 1 + n > target) break;
      if (length > 0) {
        out.push_back(' ');
        ++length;
      }
      out.append(w, static_cast<size_t>(n));
      length += n;
    }
    out.push_back('\n');
  }
}

void SeededText::appendLetter(std::string& out, int lines) {
  // Letters of three lines or fewer skip the chance draw as well. The quoted lines come on top of
  // the lines asked for.
  if (lines > 3 && chance(0.4)) {
    std::string initials = {static_cast<char>('A' + below(26)), static_cast<char>('A' + below(26))};
    std::string quote;
    appendLines(quote, between(1, 3), 60);
    size_t pos = 0;
    while (pos < quote.size()) {
      // appendLines ends every line in a newline, so the search always succeeds and the newline is
      // copied along.
      size_t end = quote.find('\n', pos);
      out += " " + initials + "> " + quote.substr(pos, end - pos + 1);
      pos = end + 1;
    }
    out += "\n";
  }
  appendLines(out, lines);
  // The 4 must match the number of entries in kTaglines.
  if (chance(0.3)) out += std::string("\n") + kTaglines[below(4)] + "\n";
  out += "--- \n";
}

std::string SeededText::letter(int lines) {
  std::string out;
  appendLetter(out, lines);
  return out;
}

}  // namespace orvtest
