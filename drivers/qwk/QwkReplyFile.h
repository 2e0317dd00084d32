// Orvandel - drivers/qwk/QwkReplyFile.h
// BBSID.msg, the content of a QWK reply packet: block 0 with the BBS
// identifier, then per reply a header block and its text blocks; beside it,
// for a BBS that takes long header fields, headers.dat with the full fields.

#pragma once

#include <string>
#include <vector>

#include "drivers/qwk/QwkHeader.h"
#include "drivers/qwk/QwkHeadersDat.h"

namespace orv {

// One reply as the reply driver keeps it: the header fields and the work file
// that holds its text (line feeds, no 0xE3).
struct QwkReply {
  QwkHeader header;  // blocks is worked out when the packet is written
  // The full fields, in the reply's set; empty: those of the header. The
  // header block gets them cut to 25 characters of code page 437.
  std::string to, from, subject;
  bool utf8 = false;         // the full fields and the text file are UTF-8
  std::string replyId;       // message id of the letter answered; empty: none
  bool replyKludge = false;  // "@REPLY:" with replyId opens the text
  long textLength = 0;       // bytes of the text file
  std::string textFile;      // path of the text file

  const std::string& fullTo() const { return to.empty() ? header.to : to; }
  const std::string& fullFrom() const { return from.empty() ? header.from : from; }
  const std::string& fullSubject() const { return subject.empty() ? header.subject : subject; }
};

namespace QwkReplyFile {

// What the BBS of the packet takes.
struct Options {
  bool headersDat = false;  // long fields: headers.dat beside BBSID.msg
  bool qwkeLines = false;   // QWKE "To:"/"Subject:" lines for fields the header cannot hold
  bool utf8 = false;        // UTF-8: a reply that needs it is written in it
  // The key headers.dat names the sender with, as the packet's own does.
  QwkHeadersDat::Dialect dialect = QwkHeadersDat::Dialect::Both;
};

// The blocks of one reply: its header block, then the text blocks.
std::string replyBlocks(const QwkHeader& header, const std::string& text,
                        char lineEnd = static_cast<char>(0xE3));

// Writes the file at path: block 0 (the identifier, blank-padded), then every
// reply with the text of its text file (0xE3, the line end, written as the
// substitute of pi). False when the file cannot be created, a text file
// cannot be read or a write fails (the system's reason in *reason when it is
// given).
bool write(const std::string& path, const std::string& bbsId, const std::vector<QwkReply>& replies,
           std::string* reason = nullptr);

// The same for a BBS that takes what options say. A reply is written in
// UTF-8 (line feed line ends, "Utf8: true") when the BBS takes UTF-8 and
// its text or fields hold characters code page 437 lacks; otherwise in code
// page 437, with 0xE3 (pi) written as its substitute. With headersDat, the
// file headersPath gets one section per reply at the offset of its header
// block. "@REPLY:" and the QWKE lines open the text as the reply asks.
bool write(const std::string& path, const std::string& headersPath, const std::string& bbsId,
           const std::vector<QwkReply>& replies, const Options& options,
           std::string* reason = nullptr);

// A reply read back from a reply packet.
struct Stored {
  QwkHeader header;
  std::string to, from, subject;  // full fields (headers.dat, QWKE lines), in the set of the text
  bool utf8 = false;
  std::string replyId;
  bool replyKludge = false;
  bool qwkeLines = false;  // its text began with QWKE lines
  std::string text;        // line feeds, ends in one line feed unless empty
};

// Reads the replies from the bytes of a BBSID.msg. The conference is taken
// from the binary field. False when a block is short, is not a header, or
// its block count runs past the end of the data.
bool parse(const std::string& data, std::vector<Stored>* out);
// The same with the headers.dat of the reply packet (nullptr: none): its
// sections give the full fields and the set; QWKE lines and "@REPLY:" at
// the top of a text are taken out of it into the fields.
bool parse(const std::string& data, const QwkHeadersDat* headers, std::vector<Stored>* out);

// The content of a text file, with a carriage return before a line feed
// dropped. False when it cannot be opened or read (the system's reason in
// *reason when it is given).
bool readText(const std::string& path, std::string* text, std::string* reason = nullptr);

}  // namespace QwkReplyFile

}  // namespace orv
