// Orvandel - drivers/qwk/QwkHeadersDat.cc

#include "drivers/qwk/QwkHeadersDat.h"

#include <cstdio>
#include <cstdlib>

#include "core/FileUtil.h"
#include "drivers/qwk/QwkText.h"

namespace orv {

namespace {

// Any other word counts as no, an empty value included.
bool isYesWord(const std::string& v) {
  return sameNoCase(v, "true") || sameNoCase(v, "yes") || v == "1";
}

}  // namespace

bool QwkHeadersDat::Fields::textIsUtf8() const {
  // An explicit key decides even when it says false; the texts are examined only when the section
  // has no Utf8 key. Then one text that looks like UTF-8 settles it for all three.
  if (utf8) return *utf8;
  for (const std::string* s : {&to, &from, &subject}) {
    if (QwkText::looksUtf8(s->data(), s->size())) return true;
  }
  return false;
}

// Starts by clearing the earlier state, so nothing of a previous file remains. current points into
// sections_, which is sound because a std::map does not move its entries when others are added.
void QwkHeadersDat::parse(const std::string& data) {
  sections_.clear();
  senderKey_ = fromKey_ = qwkeLines_ = false;
  longFields_ = true;
  Fields* current = nullptr;
  bool sender = false;  // the section has a Sender key, which wins over From
  size_t pos = 0;
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    size_t end = nl == std::string::npos ? data.size() : nl;
    std::string line = data.substr(pos, end - pos);
    // Without a final newline this puts pos one past the size, which ends the loop.
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();

    if (!line.empty() && line[0] == '[') {
      size_t close = line.find(']');
      std::string key = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      char* stop = nullptr;
      long offset = std::strtol(key.c_str(), &stop, 16);
      // "[80]" gives offset 128. "[12g]" stops at the g and is refused, and the test for an empty
      // key keeps "[]" from passing as offset 0. The lines under a refused heading are skipped, as
      // current is null.
      bool valid = close != std::string::npos && !key.empty() && *stop == '\0' && offset >= 0;
      // The entry exists from here on, even if no key follows. An offset that appears twice shares
      // one entry, where later values replace earlier ones.
      current = valid ? &sections_[offset] : nullptr;
      sender = false;
      continue;
    }
    // "Key: value", or "Key=value" as some INI writers put it.
    size_t colon = line.find_first_of(":=");
    if (current == nullptr || colon == std::string::npos) continue;
    std::string key = trimBlanks(line.substr(0, colon));
    std::string value = QwkText::cleanedValue(line.substr(colon + 1));
    if (sameNoCase(key, "Subject")) {
      current->subject = value;
    } else if (sameNoCase(key, "To")) {
      current->to = value;
    } else if (sameNoCase(key, "Sender")) {
      current->from = value;
      sender = true;
      senderKey_ = true;
    } else if (sameNoCase(key, "From")) {
      // Together with the assignment under Sender this makes the order of the two keys within a
      // section irrelevant. fromKey_ is set even when the value is passed over, so dialect() still
      // sees both keys.
      if (!sender) current->from = value;
      fromKey_ = true;
    } else if (sameNoCase(key, "Message-ID")) {
      current->messageId = value;
    } else if (sameNoCase(key, "In-Reply-To")) {
      current->inReplyTo = value;
    } else if (sameNoCase(key, "Utf8")) {
      current->utf8 = isYesWord(value);
    } else if (sameNoCase(key, "SenderNetAddr")) {
      current->senderNetAddr = value;
    } else if (sameNoCase(key, "Format")) {
      // "flowed", perhaps with parameters ("flowed; delsp=yes").
      current->flowed = startsWithNoCase(value, "flowed");
    } else if (sameNoCase(key, "Qwke-Lines")) {
      if (isYesWord(value)) qwkeLines_ = true;
    } else if (sameNoCase(key, "Long-Fields")) {
      if (!isYesWord(value)) longFields_ = false;
    }
  }
}

const QwkHeadersDat::Fields* QwkHeadersDat::find(long offset) const {
  auto it = sections_.find(offset);
  return it == sections_.end() ? nullptr : &it->second;
}

// Sections without a Message-ID hold an empty one, so an empty id must match nothing. When several
// sections give the same id, the lowest offset wins, as the map is ordered.
long QwkHeadersDat::offsetOfMessageId(const std::string& id) const {
  for (const auto& s : sections_) {
    if (!id.empty() && s.second.messageId == id) return s.first;
  }
  return -1;
}

bool QwkHeadersDat::anyUtf8() const {
  for (const auto& s : sections_) {
    if (s.second.utf8.value_or(false)) return true;
  }
  return false;
}

QwkHeadersDat::Dialect QwkHeadersDat::dialect() const {
  if (senderKey_ && !fromKey_) return Dialect::Sender;
  if (fromKey_ && !senderKey_) return Dialect::From;
  return Dialect::Both;
}

namespace {

// The sender's lines of a section in the dialect.
std::string senderLines(const std::string& from, QwkHeadersDat::Dialect dialect) {
  // For Both, the two lines carry the same name, so parse() gets the same sender from either.
  std::string out;
  if (dialect != QwkHeadersDat::Dialect::From) out += "Sender: " + from + "\r\n";
  if (dialect != QwkHeadersDat::Dialect::Sender) out += "From: " + from + "\r\n";
  return out;
}

}  // namespace

QwkHeadersDat::Traits QwkHeadersDat::traits() const {
  Traits t;
  t.utf8 = anyUtf8();
  t.longFields = longFields_;
  t.qwkeLines = qwkeLines_;
  t.dialect = dialect();
  return t;
}

std::string QwkHeadersDat::standIn(const Traits& t) {
  std::string out = "[0]\r\n";
  out += t.utf8 ? "Utf8: true\r\n" : "Utf8: false\r\n";
  // The key is enough without a value: parse() notes which sender keys occur whatever they hold,
  // so dialect() gives the same answer when this text is read back.
  out += senderLines(std::string(), t.dialect);
  if (t.qwkeLines) out += "Qwke-Lines: true\r\n";
  if (!t.longFields) out += "Long-Fields: false\r\n";
  return out;
}

std::string QwkHeadersDat::section(long offset, const Fields& f, Dialect dialect) {
  // Room enough for a 64-bit offset: 16 hex digits, the brackets, CR LF and the final NUL take 21
  // bytes. Offset 8064 becomes "[1f80]".
  char head[32];
  std::snprintf(head, sizeof head, "[%lx]\r\n", offset);
  std::string out = head;
  out += f.utf8.value_or(false) ? "Utf8: true\r\n" : "Utf8: false\r\n";
  out += senderLines(f.from, dialect);
  out += "To: " + f.to + "\r\n";
  out += "Subject: " + f.subject + "\r\n";
  if (!f.inReplyTo.empty()) out += "In-Reply-To: " + f.inReplyTo + "\r\n";
  out += "\r\n";
  return out;
}

}  // namespace orv
