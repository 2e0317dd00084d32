// Orvandel - core/TextFind.h
// Finding a text in letters with letter case ignored, in the characters the
// screen shows: the letter may be held in code page 437, Latin-1 or UTF-8,
// and the text is found in each as the same characters.

#pragma once

#include <string>
#include <string_view>

#include "core/TextCoding.h"

namespace orv {

class TextFinder {
 public:
  // text: what to find, as UTF-8.
  explicit TextFinder(const std::string& text = std::string());

  bool empty() const { return empty_; }
  // True when text, held in coding, holds what is to be found. With
  // skipControlLines the lines that begin with 0x01 or 0x02 (the control
  // lines the viewer does not show) are left out.
  bool foundIn(std::string_view text, TextCoding coding, bool skipControlLines = false) const;

  // False only when no reading of the raw bytes of a text shows what is to
  // be found, in any coding that keeps ASCII as it is, with CR LF read as
  // LF and a NUL as a blank: what is to be found is ASCII and its folded
  // bytes are nowhere in bytes (A-Z taken as a-z). True otherwise, also for
  // what is not ASCII: then only the text as shown can tell.
  bool mayBeInRaw(std::string_view bytes) const;

  // text with letter case folded as the finder folds it (for UTF-8: ASCII,
  // Latin-1, Latin Extended-A, Greek and Cyrillic capitals to small).
  static std::string foldUtf8(std::string_view text);

 private:
  // What to find in one byte set: its folded bytes and the shifts of a
  // Horspool search; none when the set has no byte for one of its
  // characters.
  struct Pattern {
    bool possible = false;
    std::string folded;
    size_t shift[256];
  };
  void prepare(Pattern& p, std::string folded);
  bool search(const Pattern& p, std::string_view text, const unsigned char* fold,
              bool skipControlLines) const;

  bool empty_ = true;
  Pattern patterns_[3];  // by TextCoding
};

}  // namespace orv
