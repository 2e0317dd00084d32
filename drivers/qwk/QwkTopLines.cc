// Orvandel - drivers/qwk/QwkTopLines.cc

#include "drivers/qwk/QwkTopLines.h"

#include <cctype>
#include <vector>

#include "core/ColorCodes.h"
#include "core/FileUtil.h"
#include "drivers/qwk/QwkHeader.h"
#include "platform/Signals.h"

namespace orv {

namespace {

// A QWKE value agrees with the 25-character header field when it begins with
// the field's ASCII part (up to its first byte outside ASCII, letter case
// ignored): the two may be in different character sets.
bool agrees(const std::string& field, const std::string& value) {
  // A field without leading ASCII agrees with every value, since the part compared is empty. A
  // field "J" followed by a byte of 0x80 or above compares only one letter, so a value "john"
  // agrees as well.
  size_t ascii = 0;
  while (ascii < field.size() && static_cast<unsigned char>(field[ascii]) < 0x80) ++ascii;
  if (value.size() < ascii) return false;
  return startsWithNoCase(value, field.substr(0, ascii));
}

// Other is the kind that ends the block. Control stands for a line that already carries its mark.
enum class Kind { Other, Control, To, From, Subject, Kludge };

// The value stays empty for Other and Control; for the other kinds it is what follows the colon,
// trimmed.
struct Line {
  Kind kind = Kind::Other;
  std::string value;
};

Line classify(const std::string& line) {
  Line out;
  // A control line; 0x01 before anything but a kludge word is a colour
  // code, and a line in colour is text.
  if (!line.empty() && (line[0] == '\x02' || isKludgeLine(line))) {
    out.kind = Kind::Control;
    return out;
  }
  static const struct {
    const char* prefix;
    Kind kind;
  } qwke[] = {{"To:", Kind::To}, {"From:", Kind::From}, {"Subject:", Kind::Subject}};
  for (const auto& q : qwke) {
    if (startsWithNoCase(line, q.prefix)) {
      out.kind = q.kind;
      out.value = trimBlanks(line.substr(std::string(q.prefix).size()));
      return out;
    }
  }
  if (QwkTopLines::isKludge(line)) {
    out.kind = Kind::Kludge;
    out.value = trimBlanks(line.substr(line.find(':') + 1));
  }
  return out;
}

// Whether a QWKE line of kind (a QWKE_ bit) with value counts.
using Agrees = bool (*)(const void* ctx, unsigned kind, const std::string& value);

// One line of the block: [start, next) of the text, next past its line feed.
struct Span {
  size_t start, next;
  Kind kind;
  bool reply;  // an "@REPLY:" kludge line
};

// How many lines go by between two looks at a request to end the reader.
constexpr size_t kSignalStride = 4096;

// Walks the top lines of text, once and without changing it: what they give
// goes into *top, the lines of the block into *spans, in order.
void scan(const std::string& text, const void* ctx, Agrees agree, QwkTopLines* top,
          std::vector<Span>* spans) {
  bool seenTo = false, seenFrom = false, seenSubject = false;
  size_t pos = 0;
  std::string raw;
  while (pos < text.size()) {
    // A flood of such lines takes a while even in linear time: a request to
    // end the reader ends the block here, and the rest stays text.
    if (spans->size() % kSignalStride == kSignalStride - 1 && platform::terminationRequested())
      break;
    size_t nl = text.find('\n', pos);
    size_t end = nl == std::string::npos ? text.size() : nl;
    raw.assign(text, pos, end - pos);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line = classify(raw);
    bool take = true;
    switch (line.kind) {
      case Kind::Other: take = false; break;
      case Kind::Control: break;
      case Kind::To:
        take = !seenTo && agree(ctx, QwkTopLines::QWKE_TO, line.value);
        if (take) top->to = line.value;
        if (take) top->agreeing |= QwkTopLines::QWKE_TO;
        seenTo = true;
        break;
      case Kind::From:
        take = !seenFrom && agree(ctx, QwkTopLines::QWKE_FROM, line.value);
        if (take) top->from = line.value;
        if (take) top->agreeing |= QwkTopLines::QWKE_FROM;
        seenFrom = true;
        break;
      case Kind::Subject:
        take = !seenSubject && agree(ctx, QwkTopLines::QWKE_SUBJECT, line.value);
        if (take) top->subject = line.value;
        if (take) top->agreeing |= QwkTopLines::QWKE_SUBJECT;
        seenSubject = true;
        break;
      case Kind::Kludge: {
        std::string name = raw.substr(1, raw.find(':') - 1);
        if (name == "MSGID") top->msgid = line.value;
        if (name == "REPLY") top->reply = line.value;
        if (name == "CHRS" || name == "CHARSET") top->charset = line.value;
        top->kludges = true;
        break;
      }
    }
    if (!take) break;
    if (line.kind == Kind::To || line.kind == Kind::From || line.kind == Kind::Subject)
      top->qwke = true;
    size_t next = nl == std::string::npos ? text.size() : nl + 1;
    spans->push_back({pos, next, line.kind, raw.compare(0, 7, "@REPLY:") == 0});
    pos = next;
  }
}

}  // namespace

bool QwkTopLines::isKludge(const std::string& line) {
  // Three characters are the least a kludge line can have, as in "@A:".
  if (line.size() < 3 || line[0] != '@' || !(line[1] >= 'A' && line[1] <= 'Z')) return false;
  for (size_t i = 2; i < line.size(); ++i) {
    char c = line[i];
    if (c == ':') return true;
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
  }
  return false;
}

namespace {

bool agreesWithHeader(const void* ctx, unsigned kind, const std::string& value) {
  const QwkHeader* h = static_cast<const QwkHeader*>(ctx);
  // Without a header there is nothing to compare, so each QWKE line counts; strip relies on this.
  if (h == nullptr) return true;
  const std::string& field = kind == QwkTopLines::QWKE_TO     ? h->to
                             : kind == QwkTopLines::QWKE_FROM ? h->from
                                                              : h->subject;
  return agrees(field, value);
}

bool inMask(const void* ctx, unsigned kind, const std::string&) {
  return (*static_cast<const unsigned*>(ctx) & kind) != 0;
}

// The text with each line of the block marked by a leading 0x01 (the
// control lines have theirs), built in one pass.
void markSpans(std::string& text, const std::vector<Span>& spans) {
  size_t marks = 0;
  for (const Span& s : spans) marks += s.kind == Kind::Control ? 0 : 1;
  if (marks == 0) return;
  std::string out;
  out.reserve(text.size() + marks);
  for (const Span& s : spans) {
    if (s.kind != Kind::Control) out += '\x01';
    out.append(text, s.start, s.next - s.start);
  }
  out.append(text, spans.back().next, std::string::npos);
  text.swap(out);
}

QwkTopLines marked(std::string& text, const void* ctx, Agrees agree) {
  QwkTopLines top;
  std::vector<Span> spans;
  scan(text, ctx, agree, &top, &spans);
  markSpans(text, spans);
  return top;
}

}  // namespace

QwkTopLines QwkTopLines::mark(std::string& text, const QwkHeader* header) {
  return marked(text, header, agreesWithHeader);
}

QwkTopLines QwkTopLines::mark(std::string& text, unsigned agreeing) {
  return marked(text, &agreeing, inMask);
}

QwkTopLines QwkTopLines::strip(std::string& text) {
  QwkTopLines top;
  std::vector<Span> spans;
  scan(text, nullptr, agreesWithHeader, &top, &spans);
  // The QWKE lines and "@REPLY:" go; the other lines of the block stay.
  std::string out;
  out.reserve(text.size());
  for (const Span& s : spans) {
    bool drop = s.kind == Kind::To || s.kind == Kind::From || s.kind == Kind::Subject ||
                (s.kind == Kind::Kludge && s.reply);
    if (!drop) out.append(text, s.start, s.next - s.start);
  }
  if (spans.empty()) return top;
  out.append(text, spans.back().next, std::string::npos);
  text.swap(out);
  return top;
}

}  // namespace orv
