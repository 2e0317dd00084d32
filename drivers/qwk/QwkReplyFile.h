// Orvandel - drivers/qwk/QwkReplyFile.h
// BBSID.msg, the content of a QWK reply packet: block 0 with the BBS
// identifier, then per reply a header block and its text blocks.

#pragma once

#include <string>
#include <vector>

#include "drivers/qwk/QwkHeader.h"

// One reply as the reply driver keeps it: the header fields and the work file
// that holds its text (line feeds, no 0xE3).
struct QwkReply {
  QwkHeader header;       // blocks is worked out when the packet is written
  long textLength = 0;    // bytes of the text file
  std::string textFile;   // path of the text file
};

namespace QwkReplyFile {

// The blocks of one reply: its header block, then the text blocks.
std::string replyBlocks(const QwkHeader& header, const std::string& text);

// Writes the file at path: block 0 (the identifier, blank-padded), then every
// reply with the text of its text file. False when the file cannot be
// created, a text file cannot be read or a write fails.
bool write(const std::string& path, const std::string& bbsId, const std::vector<QwkReply>& replies);

// A reply read back from a reply packet.
struct Stored {
  QwkHeader header;
  std::string text;  // line feeds, ends in one line feed unless empty
};

// Reads the replies from the bytes of a BBSID.msg. The conference is taken
// from the binary field. False when a block is short, is not a header, or
// its block count runs past the end of the data.
bool parse(const std::string& data, std::vector<Stored>* out);

// The content of a text file, with a carriage return before a line feed
// dropped. False when it cannot be opened or read.
bool readText(const std::string& path, std::string* text);

}  // namespace QwkReplyFile
