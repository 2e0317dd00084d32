// Orvandel - tests/support/Mbox.cc

#include "tests/support/Mbox.h"

#include "tests/support/ByteRecord.h"

namespace orvtest {

// Turns Mbox records into mailbox text. text() writes the preamble and then passes each letter to
// appendLetter, which can also be called alone to grow a string letter by letter. Optional headers
// that are not set leave no line behind.
Mbox::Letter& Mbox::letter(const std::string& from, const std::string& to,
                           const std::string& subject, const std::string& body) {
  letters.emplace_back();
  Mbox::Letter& m = letters.back();
  m.from = from;
  m.to = to;
  m.subject = subject;
  m.body = body;
  return m;
}

void MboxBuilder::appendLetter(std::string& out, const Mbox::Letter& m, bool crlf) {
  std::string letter;
  letter.reserve(m.body.size() + 512);
  letter += "From " + m.envelope + "\n";
  if (m.from) letter += "From: " + *m.from + "\n";
  if (m.to) letter += "To: " + *m.to + "\n";
  if (m.subject) letter += "Subject: " + *m.subject + "\n";
  if (m.date) letter += "Date: " + *m.date + "\n";
  for (const std::string& h : m.extraHeaders) letter += h + "\n";
  if (m.contentType) letter += "Content-Type: " + *m.contentType + "\n";
  if (m.status) letter += "Status: " + *m.status + "\n";
  letter += "\n";
  size_t pos = 0;
  // Copies line by line. For "a\nb" the second find fails, end becomes 3, the missing line end is
  // added, and pos = 4 stops the loop.
  while (pos < m.body.size()) {
    size_t end = m.body.find('\n', pos);
    if (end == std::string::npos) end = m.body.size();
    if (m.escapeFrom && m.body.compare(pos, 5, "From ") == 0) letter += ">";
    letter.append(m.body, pos, end - pos);
    letter += "\n";
    pos = end + 1;
  }
  if (m.blankAfter) letter += "\n";
  // Converted once at the end, so everything above writes plain "\n", folded headers included.
  out += crlf ? withLineEnds(letter, "\r\n") : letter;
}

std::string MboxBuilder::text() const {
  std::string out = box_.crlf ? withLineEnds(box_.preamble, "\r\n") : box_.preamble;
  for (const Mbox::Letter& m : box_.letters) appendLetter(out, m, box_.crlf);
  return out;
}

}  // namespace orvtest
