// Orvandel - drivers/qwk/QwkHeader.h
// The 128-byte letter header block of a QWK messages.dat and of a reply
// packet's BBSID.msg: reading one, and writing one for a reply.

#pragma once

#include <string>

namespace orv {

// Every record of messages.dat and BBSID.msg is one block of this size.
constexpr long QWK_BLOCK = 128;

// The fields a header block carries. Names and subject are at most 25
// characters, with control bytes turned into blanks and trailing blanks cut.
struct QwkHeader {
  bool isPrivate = false;  // status byte "*" or "+"
  bool notHeader = false;  // status byte 0x00 or 0xFF: the block is no header
  int number = 0;          // offsets 1-7: message number (conference in a reply packet)
  std::string date;        // "MM-DD-YY HH:MM"
  std::string to;          // recipient
  std::string from;        // sender
  std::string subject;
  int replyTo = 0;     // number of the letter answered, 0 for none
  long blocks = 0;     // blocks of the letter, the header block included
  int conference = 0;  // offsets 123-124, 16-bit little-endian

  // Reads the fields of one block of QWK_BLOCK bytes.
  static QwkHeader parse(const unsigned char* block);
  // Only what a scan of messages.dat needs (notHeader, blocks, conference;
  // the recipient when withRecipient), without building the other texts.
  static QwkHeader peek(const unsigned char* block, bool withRecipient);

  // Whether the block at offset `at` of a messages.dat of fileSize bytes is
  // a letter header as the format writes one: a status byte of the format
  // (' ', '-', '*', '+', '~', '`', '%', '^', '!', '#', '$'), only digits and
  // blanks in the message number, the number replied to and the block
  // count (digits, '-', '/', ':' in the date and the time), and a block
  // count of at least 1 whose last block begins within the file. Anything
  // else is text, or a header that lies about its letter.
  static bool plausible(const unsigned char* block, long at, long fileSize);

  // Writes the header block of a reply into out (QWK_BLOCK bytes): "*" or a
  // blank, the conference number after a blank, date and time from `date`,
  // the three texts blank-padded to 25, replyTo after a blank (blanks when 0),
  // `blocks` left-aligned, 0xE1 and the binary conference number.
  void formatReply(unsigned char* out) const;
};

}  // namespace orv
