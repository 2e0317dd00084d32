// Orvandel - letters/BodyLayout.cc
// The layout of a letter text into display lines.

#include "letters/BodyLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "core/FlowedText.h"
#include "core/Utf8.h"
#include "letters/TaglineFile.h"
#include "status/DisplayCharset.h"

namespace orv {

namespace {

bool isControl(char c) { return c == '\x01' || c == '\x02'; }

// True when the line at the start of text is a control line.
bool isControlLine(std::string_view text, bool colorCodes) {
  if (text.empty() || !isControl(text[0])) return false;
  return !colorCodes || text[0] == '\x02' || isKludgeLine(text);
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Scans one text; holds the cursor and what lines pass on to the next one.
class Scanner {
 public:
  Scanner(const std::string& body, const LayoutOptions& options)
      : text_(body), options_(options), end_(body.find('\0')) {
    if (end_ == std::string::npos) end_ = body.size();
    result_.utf8 = options.utf8;
    // The text the reader shows has its colour codes taken out; the raw
    // view shows them as they stand.
    if (options.colorCodes && !options.showKludges &&
        std::string_view(body.data(), end_).find('\x01') != std::string_view::npos) {
      CodedText coded = takeColorCodes(std::string_view(body.data(), end_));
      plain_ = std::move(coded.text);
      changes_ = std::move(coded.changes);
      text_ = plain_;
      end_ = plain_.size();
    }
    // Room for the lines at once, so that a huge text does not need the
    // lines twice while their table grows: one a line end, and one for
    // every three quarters of a width of text (what wrapped lines hold at
    // least, mostly).
    const std::size_t width = static_cast<std::size_t>(options.width < 1 ? 1 : options.width);
    std::size_t ends = 0;
    for (const char* p = text_.data();
         (p = static_cast<const char*>(
              std::memchr(p, '\n', static_cast<std::size_t>(text_.data() + end_ - p))));
         ++p)
      ++ends;
    result_.lines.reserve(ends + 1 + end_ / std::max<std::size_t>(1, width * 3 / 4));
  }

  BodyLayout run() {
    for (;;) {
      if (!options_.showKludges) {
        while (pos_ < end_ && isControlLine(std::string_view(text_.data() + pos_, end_ - pos_),
                                            options_.colorCodes)) {
          std::size_t lf = text_.find('\n', pos_);
          pos_ = (lf == std::string::npos || lf >= end_) ? end_ : lf + 1;
        }
        if (pos_ >= end_) break;
      }
      bool ended = nextLine();
      if (ended) break;
    }
    finish();
    return std::move(result_);
  }

 private:
  // Makes one line from the cursor on; true when the text has ended.
  bool nextLine() {
    const int width = options_.width < 1 ? 1 : options_.width;
    const std::string_view text(text_.data(), end_);
    // Built in a buffer kept from line to line; each line then gets a copy
    // of exactly its own size (a text of long lines is held about once).
    std::string& line = buffer_;
    line.clear();
    int column = 0;                             // columns the line takes
    std::size_t wordStart = std::string::npos;  // text position of the word being copied
    std::size_t wordBytes = 0;                  // the line's length where it began
    Colors wordColors;                          // the colour state where it began
    bool ended = false;
    bool full = false;  // the next character does not fit
    codes_.clear();
    if (colors_.attribute != kOwnColor) codes_.push_back({0, colors_.attribute});
    for (;;) {
      const Colors before = colors_;
      takeChanges(line.size());
      if (column >= width) {
        full = true;
        break;
      }
      if (pos_ >= end_) {
        ended = true;
        break;
      }
      char c = text_[pos_];
      // A CR alone ends its line as LF does (some systems write nothing else).
      if (c == '\n' || c == '\r') break;
      if (c == '\t') {
        line += ' ';
        ++column;
        wordStart = std::string::npos;
        // The TAB is used up with its last space, or when the line is full
        // (the rest of its spaces would only open the next line).
        if (column % 8 == 0 || column == width) ++pos_;
        continue;
      }
      std::size_t next = pos_ + 1;
      int columns = 1;
      if (options_.utf8) {
        next = nextCharBoundary(text, pos_);
        columns = charColumnsAt(text, pos_);
        // A wide character at the edge goes to the next line; one wider
        // than a whole line takes a line of its own.
        if (column + columns > width && column > 0) {
          full = true;
          break;
        }
      }
      if (c == ' ') {
        wordStart = std::string::npos;
      } else if (wordStart == std::string::npos) {
        wordStart = pos_;
        wordBytes = line.size();
        wordColors = before;
      }
      line.append(text_, pos_, next - pos_);
      column += columns;
      pos_ = next;
    }
    if (!ended && pos_ >= end_) ended = true;
    bool wrapped = full && !ended && text_[pos_] != '\n' && text_[pos_] != '\r';
    // A word that would cross the edge goes to the next line whole; a word
    // of the full width or more is cut at the edge.
    if (wrapped && wordStart != std::string::npos && wordBytes > 0) {
      pos_ = wordStart;
      line.resize(wordBytes);
      colors_ = wordColors;
      while (!codes_.empty() && codes_.back().at >= wordBytes) codes_.pop_back();
    }
    if (!ended && (text_[pos_] == '\n' || text_[pos_] == '\r')) {
      takeChanges(std::string::npos);  // a code at the line's end goes on to the next
      // CR LF is one line end.
      if (text_[pos_] == '\r' && pos_ + 1 < end_ && text_[pos_ + 1] == '\n') ++pos_;
      ++pos_;
    }
    std::string exact(line);
    classify(exact);
    previousWrapped_ = wrapped;
    return ended;
  }

  // The colour state at the cursor: the changes up to it are taken, and
  // the line gets them at byte at (npos: none, the line has ended).
  struct Colors {
    int attribute = kOwnColor;  // the attribute in effect
    std::size_t next = 0;       // the first change not yet taken
  };
  void takeChanges(std::size_t at) {
    while (colors_.next < changes_.size() && changes_[colors_.next].at <= pos_) {
      colors_.attribute = changes_[colors_.next++].attribute;
      if (at == std::string::npos) continue;
      if (!codes_.empty() && codes_.back().at == at)
        codes_.back().attribute = colors_.attribute;
      else
        codes_.push_back({at, colors_.attribute});
      // A line starts in its own colour without saying so.
      if (at == 0 && colors_.attribute == kOwnColor) codes_.pop_back();
    }
  }

  void classify(std::string& text) {
    TextLine line;
    line.codes = std::move(codes_);
    codes_.clear();
    if (previousWrapped_) {
      // A continuation keeps the look of the line it continues.
      line.color = previousColor_;
      line.quotable = previousQuotable_;
      line.text = std::move(text);
      result_.lines.push_back(std::move(line));
      return;
    }
    if (inSignature_) {
      line.color = ColorKey::LetterSignature;
      line.quotable = false;
    } else {
      line.color = ColorKey::LetterText;
      if (isQuotedLine(text, options_.arrowNoQuote)) line.color = ColorKey::LetterQuotedText;
      if (startsWith(text, "... ")) {
        line.color = ColorKey::LetterTagline;
        result_.tagline = options_.utf8 ? utf8Cut(std::string_view(text).substr(4), kTaglineMax)
                                        : text.substr(4, kTaglineMax);
      }
    }
    if (text == "---" || startsWith(text, "--- ") || startsWith(text, "~~~ ")) {
      line.color = ColorKey::LetterTearline;
      line.quotable = false;
      inSignature_ = false;
    } else if (startsWith(text, " * Origin: ")) {
      line.color = ColorKey::LetterOrigin;
      line.quotable = false;
      inSignature_ = false;
    } else if (text == "-- ") {
      line.color = ColorKey::LetterSignature;
      line.quotable = false;
      inSignature_ = true;
    } else if (isControlLine(text, options_.colorCodes)) {
      line.color = ColorKey::LetterKludgeline;
      inSignature_ = false;
    }
    previousColor_ = line.color;
    previousQuotable_ = line.quotable;
    line.text = std::move(text);
    result_.lines.push_back(std::move(line));
  }

  void finish() {
    for (TextLine& line : result_.lines) {
      if (options_.charset && !options_.utf8)
        options_.charset->toDisplay(line.text, options_.latin1);
      if (options_.rot13) rot13InPlace(line.text);
    }
    if (!options_.showKludges)
      while (!result_.lines.empty() && result_.lines.back().text.empty()) result_.lines.pop_back();
  }

  std::string plain_;  // the text without its colour codes, when it had some
  std::string_view text_;
  std::string buffer_;  // the line being made
  const LayoutOptions& options_;
  std::size_t end_;      // end of the text (its length or the first NUL)
  std::size_t pos_ = 0;  // the cursor
  bool inSignature_ = false;
  bool previousWrapped_ = false;
  ColorKey previousColor_ = ColorKey::LetterText;
  bool previousQuotable_ = true;
  std::vector<ColorChange> changes_;  // where colour codes set the colour, in text_
  Colors colors_;                     // the colour state at the cursor
  std::vector<ColorChange> codes_;    // of the line being made
  BodyLayout result_;
};

}  // namespace

bool isQuotedLine(const std::string& line, bool arrowNoQuote) {
  bool arrow = false;
  for (std::size_t i = 0; i < 5 && i < line.size(); ++i) {
    if (line[i] == '<') break;
    if (line[i] == '>') {
      arrow = !(i > 0 && line[i - 1] == '-' && arrowNoQuote);
      break;
    }
  }
  return arrow || (line.size() >= 2 && (line[0] == ':' || line[0] == '|') && line[1] == ' ');
}

void rot13InPlace(std::string& text) {
  for (char& c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      char lower = static_cast<char>(c | 0x20);
      c = static_cast<char>(lower <= 'm' ? c + 13 : c - 13);
    }
  }
}

BodyLayout layoutBody(const std::string& body, const LayoutOptions& options) {
  if (options.flowed && !options.showKludges) {
    // Paragraphs again, broken where this width ends.
    LayoutOptions joined = options;
    joined.flowed = false;
    return layoutBody(unflowText(std::string_view(body).substr(0, body.find('\0')), options.delSp),
                      joined);
  }
  if (options.utf8 && options.charset && !options.charset->showsUtf8(TextCoding::Utf8)) {
    // The console shows bytes: the text in its set, laid out as such and
    // not translated again.
    std::string bytes = body.substr(0, body.find('\0'));
    options.charset->toDisplay(bytes, TextCoding::Utf8);
    LayoutOptions plain = options;
    plain.utf8 = false;
    plain.charset = nullptr;
    return Scanner(bytes, plain).run();
  }
  return Scanner(body, options).run();
}

}  // namespace orv
