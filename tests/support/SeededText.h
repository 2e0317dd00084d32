// Orvandel - tests/support/SeededText.h
// Deterministic pseudo-random names, subjects and letter texts for generated
// test inputs. The same seed gives the same text on every machine: the
// generator is a fixed splitmix64, not a library distribution.

#pragma once

#include <cstdint>
#include <string>

namespace orvtest {

class SeededText {
 public:
  explicit SeededText(uint64_t seed) : state_(seed) {}

  uint64_t next();
  // A number in [0, n) (0 when n is 0).
  uint32_t below(uint32_t n);
  // A number in [low, high].
  int between(int low, int high);
  // True with the given chance (0 to 1).
  bool chance(double p);

  const char* word();
  // "FIRST LAST" in capitals, as BBS user names are.
  std::string name();
  // A few words, the first capitalised, at most 25 characters.
  std::string subject();
  // "MM-DD-YY" and "HH:MM" in 2023 to 2024.
  std::string date();
  std::string time();

  // Appends lines of words, each at most width characters, ending in "\n".
  void appendLines(std::string& out, int lines, int width = 72);
  // A letter text: sometimes a quoted paragraph (prefix "XX> "), its own
  // lines, sometimes a tagline, then a tear line.
  void appendLetter(std::string& out, int lines);
  std::string letter(int lines);

 private:
  uint64_t state_;
};

}  // namespace orvtest
