// Orvandel - drivers/qwk/QwkReplyFile.cc

#include "drivers/qwk/QwkReplyFile.h"

#include <cstdio>
#include <cstring>

#include "core/FileUtil.h"
#include "drivers/qwk/QwkHeadersDat.h"
#include "drivers/qwk/QwkText.h"
#include "drivers/qwk/QwkTopLines.h"
#include "platform/Files.h"

namespace orv {

namespace QwkReplyFile {

namespace {

// Turns replies into the bytes of a reply packet's message file and back. Both write functions
// load each text with readText and append the blocks from replyBlocks to one buffer; the one with
// options goes through writeReply, which first settles the character set and the full fields. A
// reply's offset in that buffer ties its header block to its headers.dat section, and parse looks
// the section up by the same offset. Nothing goes to disk until every reply is built, so an
// unreadable text file leaves path untouched.
constexpr size_t FIELD = 25;  // the header block's To, From and Subject

// The reply's blocks and its headers.dat section, written at offset.
struct Written {
  std::string blocks;
  std::string section;
};

Written writeReply(const QwkReply& r, std::string text, long offset, const Options& o) {
  std::string to = r.fullTo(), from = r.fullFrom(), subject = r.fullSubject();
  // Text and fields share one flag, so a single character outside code page 437 in any of the four
  // puts the whole reply in UTF-8.
  bool utf8 = o.utf8 && r.utf8 &&
              (QwkText::needsUtf8(text) || QwkText::needsUtf8(to) || QwkText::needsUtf8(from) ||
               QwkText::needsUtf8(subject));
  if (r.utf8 && !utf8) {
    for (std::string* s : {&text, &to, &from, &subject}) *s = QwkText::utf8ToCp437(*s);
  }

  // The header block holds code page 437, cut to its fields.
  QwkHeader h = r.header;
  // Converting before cutting makes 25 bytes mean 25 characters; cutting the UTF-8 form could
  // split a sequence.
  h.to = (utf8 ? QwkText::utf8ToCp437(to) : to).substr(0, FIELD);
  h.from = (utf8 ? QwkText::utf8ToCp437(from) : from).substr(0, FIELD);
  h.subject = (utf8 ? QwkText::utf8ToCp437(subject) : subject).substr(0, FIELD);
  // Compares after converting back, so a field fails when it was cut and also when a '?' replaced
  // one of its characters, however short it is.
  auto fits = [utf8](const std::string& full, const std::string& brief) {
    return full == (utf8 ? QwkText::cp437ToUtf8(brief) : brief);
  };

  std::string top;
  if (o.qwkeLines && !fits(to, h.to)) top += "To: " + to + "\n";
  if (o.qwkeLines && !fits(subject, h.subject)) top += "Subject: " + subject + "\n";
  if (r.replyKludge && !r.replyId.empty()) top += "@REPLY: " + r.replyId + "\n";

  // In code page 437 no character may become a line end, not even in a
  // QWKE line.
  text = top + text;
  // Must come before replyBlocks: once line feeds are 0xE3 the two can't be told apart, and the
  // longer substitute changes the block count.
  if (!utf8) text = QwkText::withoutLineEndByte(text);
  Written w;
  w.blocks = replyBlocks(h, text, utf8 ? '\n' : static_cast<char>(0xE3));
  if (o.headersDat) {
    QwkHeadersDat::Fields f;
    f.to = to;
    f.from = from;
    f.subject = subject;
    f.inReplyTo = r.replyId;
    f.utf8 = utf8;
    w.section = QwkHeadersDat::section(offset, f, o.dialect);
  }
  return w;
}

}  // namespace

std::string replyBlocks(const QwkHeader& header, const std::string& text, char lineEnd) {
  std::string body = QwkText::encodeReply(text, lineEnd);
  QwkHeader h = header;
  // The count includes the header block. encodeReply pads to whole blocks, so the division is
  // exact: with QWK's 128-byte blocks, 300 bytes of text become 384 and the count is 4; an empty
  // text gives 1.
  h.blocks = 1 + static_cast<long>(body.size()) / QWK_BLOCK;
  unsigned char block[QWK_BLOCK];
  h.formatReply(block);
  return std::string(reinterpret_cast<char*>(block), QWK_BLOCK) + body;
}

bool readText(const std::string& path, std::string* text, std::string* reason) {
  std::string raw;
  if (!readWholeFile(path, &raw, reason)) return false;
  *text = textModeOf(raw);
  return true;
}

bool write(const std::string& path, const std::string& bbsId, const std::vector<QwkReply>& replies,
           std::string* reason) {
  std::string data(QWK_BLOCK, ' ');
  std::memcpy(&data[0], bbsId.data(), bbsId.size() < data.size() ? bbsId.size() : data.size());
  for (const QwkReply& r : replies) {
    std::string text;
    if (!readText(r.textFile, &text, reason)) return false;
    data += replyBlocks(r.header, QwkText::withoutLineEndByte(text));
  }
  // Opened for writing, the file is never reached through a symbolic link.
  return platform::writeFile(path, data, reason);
}

bool write(const std::string& path, const std::string& headersPath, const std::string& bbsId,
           const std::vector<QwkReply>& replies, const Options& options, std::string* reason) {
  std::string data(QWK_BLOCK, ' ');
  std::memcpy(&data[0], bbsId.data(), bbsId.size() < data.size() ? bbsId.size() : data.size());
  std::string headers;
  for (const QwkReply& r : replies) {
    std::string text;
    if (!readText(r.textFile, &text, reason)) return false;
    // The size before appending is this reply's offset: 128 for the first, and 640 for the second
    // if the first took 4 blocks.
    Written w = writeReply(r, text, static_cast<long>(data.size()), options);
    data += w.blocks;
    headers += w.section;
  }
  // The message file goes first; if headers.dat then fails, the result is false but path is
  // already written.
  if (!platform::writeFile(path, data, reason)) return false;
  return !options.headersDat || platform::writeFile(headersPath, headers, reason);
}

bool parse(const std::string& data, std::vector<Stored>* out) { return parse(data, nullptr, out); }

bool parse(const std::string& data, const QwkHeadersDat* headers, std::vector<Stored>* out) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data());
  size_t size = data.size();
  size_t pos = QWK_BLOCK;  // block 0 holds the identifier
  while (pos < size) {
    // Data that ends after block 0 is a valid packet without replies. On false, out keeps the
    // replies read before the damage.
    if (size - pos < static_cast<size_t>(QWK_BLOCK)) return false;
    Stored s;
    s.header = QwkHeader::parse(p + pos);
    // A count below 1 would turn negative in the subtraction below and become a huge size.
    if (s.header.notHeader || s.header.blocks < 1) return false;
    const QwkHeadersDat::Fields* section =
        headers ? headers->find(static_cast<long>(pos)) : nullptr;
    pos += QWK_BLOCK;
    size_t textBytes = static_cast<size_t>(s.header.blocks - 1) * QWK_BLOCK;
    // Compared with what is left, so that a large count can't overflow a sum with pos.
    if (textBytes > size - pos) return false;
    std::string raw = data.substr(pos, textBytes);
    pos += textBytes;
    s.header.number = 0;
    if (headers == nullptr) {
      s.text = QwkText::decodeReply(raw);
      out->push_back(s);
      continue;
    }

    s.utf8 = section && section->utf8 ? *section->utf8 : QwkText::looksUtf8(raw.data(), raw.size());
    s.text = s.utf8 ? QwkText::decodeUtf8Reply(raw) : QwkText::decodeReply(raw);
    QwkTopLines top = QwkTopLines::strip(s.text);
    const bool sectionUtf8 = section && section->textIsUtf8();
    // A non-empty section field wins over the QWKE line. Only the section's value may need
    // converting, since the QWKE line came out of the text and is already in its set.
    auto field = [&](const std::string* full, const std::string& qwke) {
      if (full && !full->empty()) {
        if (sectionUtf8 == s.utf8) return *full;
        return s.utf8 ? QwkText::cp437ToUtf8(*full) : QwkText::utf8ToCp437(*full);
      }
      return qwke;
    };
    s.to = field(section ? &section->to : nullptr, top.to);
    s.from = field(section ? &section->from : nullptr, top.from);
    s.subject = field(section ? &section->subject : nullptr, top.subject);
    if (s.utf8) {
      // The header block is code page 437; the reply's fields are UTF-8.
      for (std::string* f : {&s.to, &s.from, &s.subject}) {
        const std::string& brief = f == &s.to     ? s.header.to
                                   : f == &s.from ? s.header.from
                                                  : s.header.subject;
        if (f->empty()) *f = QwkText::cp437ToUtf8(brief);
      }
    }
    s.qwkeLines = top.qwke;
    s.replyKludge = !top.reply.empty();
    // An id known only from the section leaves replyKludge false, as the text had no such line.
    s.replyId = s.replyKludge ? top.reply : section ? section->inReplyTo : std::string();
    out->push_back(s);
  }
  return true;
}

}  // namespace QwkReplyFile

}  // namespace orv
