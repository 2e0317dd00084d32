// Orvandel - drivers/qwk/QwkTopLines.cc

#include "drivers/qwk/QwkTopLines.h"

#include <cctype>

#include "core/FileUtil.h"
#include "drivers/qwk/QwkHeader.h"

namespace orv {

namespace {

// A QWKE value agrees with the 25-character header field when it begins with
// the field's ASCII part (up to its first byte outside ASCII, letter case
// ignored): the two may be in different character sets.
bool agrees(const std::string& field, const std::string& value) {
  size_t ascii = 0;
  while (ascii < field.size() && static_cast<unsigned char>(field[ascii]) < 0x80) ++ascii;
  if (value.size() < ascii) return false;
  return startsWithNoCase(value, field.substr(0, ascii));
}

enum class Kind { Other, Control, To, From, Subject, Kludge };

struct Line {
  Kind kind = Kind::Other;
  std::string value;
};

Line classify(const std::string& line) {
  Line out;
  if (!line.empty() && (line[0] == '\x01' || line[0] == '\x02')) {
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

// Walks the top lines; act(start, end, line, kludgeName) is called for each
// line of the block. Returns what the lines give.
// Whether a QWKE line of kind (a QWKE_ bit) with value counts.
using Agrees = bool (*)(const void* ctx, unsigned kind, const std::string& value);

template <typename Act>
QwkTopLines scan(const std::string& text, const void* ctx, Agrees agree, Act act) {
  QwkTopLines top;
  bool seenTo = false, seenFrom = false, seenSubject = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    size_t end = nl == std::string::npos ? text.size() : nl;
    std::string raw = text.substr(pos, end - pos);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line = classify(raw);
    bool take = true;
    switch (line.kind) {
      case Kind::Other: take = false; break;
      case Kind::Control: break;
      case Kind::To:
        take = !seenTo && agree(ctx, QwkTopLines::QWKE_TO, line.value);
        if (take) top.to = line.value;
        if (take) top.agreeing |= QwkTopLines::QWKE_TO;
        seenTo = true;
        break;
      case Kind::From:
        take = !seenFrom && agree(ctx, QwkTopLines::QWKE_FROM, line.value);
        if (take) top.from = line.value;
        if (take) top.agreeing |= QwkTopLines::QWKE_FROM;
        seenFrom = true;
        break;
      case Kind::Subject:
        take = !seenSubject && agree(ctx, QwkTopLines::QWKE_SUBJECT, line.value);
        if (take) top.subject = line.value;
        if (take) top.agreeing |= QwkTopLines::QWKE_SUBJECT;
        seenSubject = true;
        break;
      case Kind::Kludge: {
        std::string name = raw.substr(1, raw.find(':') - 1);
        if (name == "MSGID") top.msgid = line.value;
        if (name == "REPLY") top.reply = line.value;
        if (name == "CHRS" || name == "CHARSET") top.charset = line.value;
        top.kludges = true;
        break;
      }
    }
    if (!take) break;
    if (line.kind == Kind::To || line.kind == Kind::From || line.kind == Kind::Subject)
      top.qwke = true;
    size_t next = nl == std::string::npos ? text.size() : nl + 1;
    pos = act(pos, next, line.kind, raw);
  }
  return top;
}

}  // namespace

bool QwkTopLines::isKludge(const std::string& line) {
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
  if (h == nullptr) return true;
  const std::string& field = kind == QwkTopLines::QWKE_TO     ? h->to
                             : kind == QwkTopLines::QWKE_FROM ? h->from
                                                              : h->subject;
  return agrees(field, value);
}

bool inMask(const void* ctx, unsigned kind, const std::string&) {
  return (*static_cast<const unsigned*>(ctx) & kind) != 0;
}

// Gives each line of the block its 0x01 mark.
struct Marker {
  std::string& text;
  size_t operator()(size_t start, size_t next, Kind kind, const std::string&) const {
    if (kind == Kind::Control) return next;
    text.insert(start, 1, '\x01');
    return next + 1;
  }
};

}  // namespace

QwkTopLines QwkTopLines::mark(std::string& text, const QwkHeader* header) {
  return scan(text, header, agreesWithHeader, Marker{text});
}

QwkTopLines QwkTopLines::mark(std::string& text, unsigned agreeing) {
  return scan(text, &agreeing, inMask, Marker{text});
}

QwkTopLines QwkTopLines::strip(std::string& text) {
  return scan(text, nullptr, agreesWithHeader,
              [&text](size_t start, size_t next, Kind kind, const std::string& raw) {
                bool drop = kind == Kind::To || kind == Kind::From || kind == Kind::Subject ||
                            (kind == Kind::Kludge && raw.compare(0, 7, "@REPLY:") == 0);
                if (!drop) return next;
                text.erase(start, next - start);
                return start;
              });
}

}  // namespace orv
