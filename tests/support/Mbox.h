// Orvandel - tests/support/Mbox.h
// A Unix mailbox described as plain records, and the builder that writes it:
// per letter a "From " line, the header lines, an empty line, the body (body
// lines that begin with "From " get a ">" in front), and an empty line before
// the next letter. Letters can also be appended one by one to a string, which
// is how the large mailboxes are written without holding them twice.
//
//   Mbox box;
//   Mbox::Letter& m = box.letter("Alice <alice@example.org>", "john@example.org",
//                               "Hello", "Hi John!\n");
//   m.status = "RO";
//   m.extraHeaders.push_back("Content-Type: text/plain;\n\tcharset=us-ascii");
//   box.crlf = true;
//   writeWhole(dir.file("mbox"), MboxBuilder(box).text());

#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace orvtest {

struct Mbox {
  struct Letter {
    std::string envelope = "MAILER-DAEMON Mon Jan 15 12:00:00 2024";  // after "From "
    std::optional<std::string> from;                                  // "From: " header
    std::optional<std::string> to;                                    // "To: "
    std::optional<std::string> subject;                               // "Subject: "
    std::optional<std::string> date = std::string("Mon, 15 Jan 2024 12:00:00 +0000");
    std::vector<std::string>
        extraHeaders;  // whole header lines after Date; "\n\t" continues a line
    std::optional<std::string> contentType;  // "Content-Type: " value
    std::optional<std::string> status;       // "Status: " value, e.g. "RO"
    std::string body;                        // lines with "\n"; a missing final line end is added
    bool escapeFrom = true;                  // body lines beginning with "From " get ">"
    bool blankAfter = true;                  // an empty line after the body
  };

  std::string preamble;  // text before the first "From " line
  bool crlf = false;     // write every line end as CR LF
  std::deque<Letter> letters;

  // The reference stays valid while more letters are added.
  Letter& letter(const std::string& from, const std::string& to, const std::string& subject,
                 const std::string& body);
};

class MboxBuilder {
 public:
  // box must stay alive while the builder is used.
  explicit MboxBuilder(const Mbox& box) : box_(box) {}

  // The whole mailbox file.
  std::string text() const;
  // Appends one letter to out, with LF or CR LF line ends.
  static void appendLetter(std::string& out, const Mbox::Letter& letter, bool crlf);

 private:
  const Mbox& box_;
};

}  // namespace orvtest
