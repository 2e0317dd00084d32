// Orvandel - drivers/unixmail/HtmlText.cc

#include "drivers/unixmail/HtmlText.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/FileUtil.h"

namespace orv {

namespace {

// The named character references mail from common programs uses.
const struct {
  // Without '&' and ';', and compared with letter case, since "auml" and "Auml" are different
  // letters.
  const char* name;
  uint32_t code;
} kEntities[] = {
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"laquo", 0xAB},   {"raquo", 0xBB},   {"bull", 0x2022},  {"middot", 0xB7},
    {"euro", 0x20AC},  {"pound", 0xA3},   {"yen", 0xA5},     {"cent", 0xA2},    {"sect", 0xA7},
    {"deg", 0xB0},     {"plusmn", 0xB1},  {"times", 0xD7},   {"divide", 0xF7},  {"shy", 0xAD},
    {"auml", 0xE4},    {"ouml", 0xF6},    {"uuml", 0xFC},    {"Auml", 0xC4},    {"Ouml", 0xD6},
    {"Uuml", 0xDC},    {"szlig", 0xDF},   {"eacute", 0xE9},  {"egrave", 0xE8},  {"ecirc", 0xEA},
    {"aacute", 0xE1},  {"agrave", 0xE0},  {"acirc", 0xE2},   {"iacute", 0xED},  {"oacute", 0xF3},
    {"uacute", 0xFA},  {"ccedil", 0xE7},  {"ntilde", 0xF1},  {"Eacute", 0xC9},  {"aring", 0xE5},
    {"Aring", 0xC5},   {"oslash", 0xF8},  {"Oslash", 0xD8},  {"aelig", 0xE6},   {"AElig", 0xC6},
};

void appendUtf8(std::string& out, uint32_t c) {
  // Zero, surrogates and values past the Unicode range have no place in the text and become '?'.
  // Otherwise the value picks the length: 0xE4 gives the two bytes C3 A4, 0x20AC the three bytes
  // E2 82 AC.
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = '?';
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Resolves the character references of s (text or an attribute value).
std::string resolveReferences(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s[i] != '&') {
      out.push_back(s[i++]);
      continue;
    }
    size_t semi = s.find(';', i);
    // At most nine characters may stand between '&' and ';', so that a lone '&' in a sentence is
    // not paired with a semicolon far behind it.
    if (semi != std::string_view::npos && semi - i <= 10) {
      std::string_view ref = s.substr(i + 1, semi - i - 1);
      bool done = false;
      if (!ref.empty() && ref[0] == '#') {
        std::string digits(ref.substr(1));
        bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
        if (hex) digits.erase(0, 1);
        char* end = nullptr;
        unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // The whole of digits must be a number. The test for empty is needed because strtoul also
        // stops at the end of an empty string, and "&#;" would pass as code 0.
        if (!digits.empty() && end && *end == '\0') {
          appendUtf8(out, code == 0xA0 ? ' ' : static_cast<uint32_t>(code));
          done = true;
        }
      } else {
        for (const auto& e : kEntities) {
          if (ref == e.name) {
            // A no-break space becomes a plain blank, which TextOut then folds with its neighbours
            // outside preformatted text.
            appendUtf8(out, e.code == 0xA0 ? ' ' : e.code);
            done = true;
            break;
          }
        }
      }
      if (done) {
        i = semi + 1;
        continue;
      }
    }
    // Reached by an '&' that starts no known reference too: it is copied as it stands and reading
    // goes on behind it. Output is not read again, so "&amp;lt;" ends as "&lt;".
    out.push_back(s[i++]);
  }
  return out;
}

// One tag: its lower-case name, whether it closes, and the attributes read.
struct Tag {
  std::string name;
  bool closing = false;
  std::string href;
  std::string alt;
};

// The value of attribute "name" in the text of a tag, or "".
std::string attribute(std::string_view tag, const char* name) {
  size_t n = std::strlen(name);
  for (size_t i = 0; i + n < tag.size(); ++i) {
    if (!startsWithNoCase(tag.substr(i), name)) continue;
    // The name must follow white space, so that "data-href" is not taken for "href".
    if (i > 0 && !std::isspace(static_cast<unsigned char>(tag[i - 1]))) continue;
    size_t j = i + n;
    while (j < tag.size() && tag[j] == ' ') ++j;
    if (j >= tag.size() || tag[j] != '=') continue;
    ++j;
    while (j < tag.size() && tag[j] == ' ') ++j;
    if (j >= tag.size()) return std::string();
    char quote = tag[j];
    if (quote == '"' || quote == '\'') {
      size_t end = tag.find(quote, j + 1);
      return resolveReferences(
          tag.substr(j + 1, end == std::string_view::npos ? end : end - j - 1));
    }
    // A value without quotes runs to the next white space, or to the end of the tag.
    size_t end = tag.find_first_of(" \t\r\n>", j);
    return resolveReferences(tag.substr(j, end == std::string_view::npos ? end : end - j));
  }
  return std::string();
}

// Takes what stands between '<' and '>'. The name ends at the first character that is no letter,
// digit or '-', so "br/" reads as "br" and "!DOCTYPE" gives an empty name, which htmlToText passes
// over.
Tag readTag(std::string_view text) {
  Tag t;
  size_t i = 0;
  if (i < text.size() && text[i] == '/') {
    t.closing = true;
    ++i;
  }
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-'))
    t.name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++]))));
  if (t.name == "a") t.href = attribute(text, "href");
  if (t.name == "img") t.alt = attribute(text, "alt");
  return t;
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

// Builds the text: words joined by one blank, line and paragraph breaks
// asked for by the tags, at most one empty line in a row.
class TextOut {
 public:
  // With pre set, blanks and line feeds are kept as written and only carriage returns go.
  // Otherwise a run of white space is merely noted in blank_.
  void text(std::string_view s, bool pre) {
    for (char c : s) {
      if (pre) {
        if (c == '\r') continue;
        if (c == '\n') {
          lineBreak();
          continue;
        }
        put(c);
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
        // The blank is owed, not written: it appears only if a word follows on the same line, so
        // lines neither begin nor end with it.
        blank_ = !atLineStart();
      } else {
        if (blank_) put(' ');
        blank_ = false;
        put(c);
      }
    }
  }
  void lineBreak() {
    blank_ = false;
    trimLine();
    out_.push_back('\n');
    ++breaks_;
  }
  // Ends the line, and leaves one empty line unless the text is at its start.
  void paragraph() {
    // The first break ends a line of text, the second makes the empty line. After "</p>" has done
    // both, a following "<p>" finds breaks_ at 2 and adds nothing.
    if (!atLineStart()) lineBreak();
    if (!out_.empty() && breaks_ < 2) lineBreak();
  }
  void softBreak() {
    if (!atLineStart()) lineBreak();
  }
  void word(std::string_view s) {
    if (!atLineStart()) put(' ');
    text(s, false);
  }
  size_t size() const { return out_.size(); }
  // The view points into out_ and must not be used after more text is written.
  std::string_view since(size_t at) const { return std::string_view(out_).substr(at); }
  std::string finish() {
    trimLine();
    while (!out_.empty() && out_.back() == '\n') out_.pop_back();
    // Breaks at the start, as from a leading "<br>", are cut here. Text that is left gets exactly
    // one line feed at its end; without any, the result is empty.
    size_t start = out_.find_first_not_of('\n');
    return start == std::string::npos ? std::string() : out_.substr(start) + "\n";
  }

 private:
  bool atLineStart() const { return out_.empty() || out_.back() == '\n'; }
  void put(char c) {
    if (out_.empty() && c == '\n') return;
    out_.push_back(c);
    breaks_ = 0;
  }
  void trimLine() {
    while (!out_.empty() && out_.back() == ' ') out_.pop_back();
  }

  std::string out_;
  bool blank_ = false;  // a blank is owed before the next word
  int breaks_ = 2;      // line ends in a row at the end of out_
};

// The '>' that ends the tag whose text starts at "from"; a '>' within a
// quoted attribute value does not.
size_t tagEnd(std::string_view html, size_t from) {
  char quote = 0;
  for (size_t i = from; i < html.size(); ++i) {
    char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      // Only a quote that opens a value (after '=') quotes.
      size_t k = i;
      while (k > from && html[k - 1] == ' ') --k;
      // An apostrophe elsewhere in the tag opens nothing, and so cannot hide the '>' that ends it.
      // In <a title="x>y"> the first '>' is passed over.
      if (k > from && html[k - 1] == '=') quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

// Reads the document once from front to back. Text between tags goes to TextOut, and each tag only
// asks it for breaks or short pieces of text, so tags that are badly nested or never closed need
// no tree.
std::string htmlToText(std::string_view html) {
  TextOut out;
  int pre = 0;
  std::string href;       // the link being read
  size_t linkStart = 0;   // where its text began
  std::string skipUntil;  // the closing tag that ends skipped content
  for (size_t i = 0; i < html.size();) {
    if (html[i] != '<') {
      size_t lt = html.find('<', i);
      std::string_view chunk = html.substr(i, lt == std::string_view::npos ? lt : lt - i);
      // References are resolved only after the tags are split off, so "&lt;b&gt;" shows as "<b>"
      // and is not taken for a tag.
      if (skipUntil.empty()) out.text(resolveReferences(chunk), pre > 0);
      i += chunk.size();
      continue;
    }
    // Tested before tagEnd, since a comment may hold '>' itself. One that never ends takes the
    // rest of the document with it.
    if (html.compare(i, 4, "<!--") == 0) {
      size_t end = html.find("-->", i + 4);
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    size_t gt = tagEnd(html, i + 1);
    if (gt == std::string_view::npos) break;
    Tag tag = readTag(html.substr(i + 1, gt - i - 1));
    i = gt + 1;
    if (!skipUntil.empty()) {
      // Only the closing tag of the same name ends the skipping: a "</title>" or "</style>" within
      // the head does not.
      if (tag.closing && tag.name == skipUntil) skipUntil.clear();
      continue;
    }
    if (tag.name.empty()) continue;  // <!DOCTYPE>, <?xml?> and the like
    if (!tag.closing && isOneOf(tag.name, {"script", "style", "head", "title"})) {
      skipUntil = tag.name;
      continue;
    }
    if (isOneOf(tag.name, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "ul", "ol",
                           "table", "dl"})) {
      out.paragraph();
    } else if (tag.name == "pre") {
      out.paragraph();
      // A depth, so that nested blocks stay preformatted until the outermost closes; a closing tag
      // too many leaves it at 0.
      pre += tag.closing ? (pre > 0 ? -1 : 0) : 1;
    } else if (tag.name == "br") {
      out.lineBreak();
    } else if (tag.name == "hr") {
      out.softBreak();
      out.text("----------------------------------------", true);
      out.lineBreak();
    } else if (tag.name == "li" && !tag.closing) {
      // Only the opening tag writes the mark; the closing one falls to the next branch and just
      // ends the line.
      out.softBreak();
      out.text("* ", true);
    } else if (isOneOf(tag.name, {"div", "tr", "li", "dt", "dd", "section", "article", "header",
                                  "footer", "form", "center"})) {
      out.softBreak();
    } else if (isOneOf(tag.name, {"td", "th"}) && !tag.closing) {
      // Goes in as white space, so cells of a row are set apart by a blank, and a first cell gets
      // none before it.
      out.text(" ", false);
    } else if (tag.name == "img" && !tag.alt.empty()) {
      out.word("[" + tag.alt + "]");
    } else if (tag.name == "a") {
      if (!tag.closing) {
        href = tag.href;
        linkStart = out.size();
      } else if (!href.empty()) {
        // The address follows the text unless the text is the address.
        std::string_view shown = out.since(linkStart);
        std::string bare = href;
        if (startsWithNoCase(bare, "mailto:")) bare.erase(0, 7);
        // Links within the page and script links have no address worth showing.
        bool worth = !startsWithNoCase(href, "#") && !startsWithNoCase(href, "javascript:");
        // The search comes before word() writes, since shown points into the text that grows. A
        // "mailto:" link is compared without its prefix, so one whose text is the mail address
        // gets nothing added.
        if (worth && shown.find(bare) == std::string_view::npos) out.word("<" + bare + ">");
        // Cleared so that a second "</a>" does not write the address again.
        href.clear();
      }
    }
  }
  return out.finish();
}

}  // namespace orv
