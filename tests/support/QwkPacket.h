// Orvandel - tests/support/QwkPacket.h
// A QWK mail packet described as plain records, and the builder that writes
// its files byte for byte: control.dat, messages.dat in 128-byte blocks, one
// .ndx index per conference and personal.ndx.
//
//   QwkPacket p;
//   p.userName = "JOHN DOE";
//   p.conference(0, "Main Board").conference(1, "General");
//   QwkPacket::Letter& l = p.letter(1, "ALICE", "JOHN DOE", "Hello", "Hi John!\n");
//   l.status = '*';                       // private
//   FileSet files = QwkPacketBuilder(p).files();
//   Archiver::writePacket(files, ArchiveKind::Zip, dir.file("MYBBS.QWK"));

#pragma once

#include "tests/support/FileSet.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace orvtest {

struct QwkPacket {
  struct Conference {
    int number = 0;    // conference number
    std::string name;  // conference name line of control.dat
  };

  struct Letter {
    int conference = 0;              // conference field (offsets 123-124)
    char status = ' ';               // ' ' public, '-' public read, '*' private, '+' private read
    std::optional<long> number;      // message number; unset: its place in the packet, from 1
    std::string date = "01-15-24";   // MM-DD-YY, 8 bytes at offset 8
    std::string time = "12:00";      // HH:MM, 5 bytes at offset 16
    std::string to = "ALL";          // recipient, cut or blank-padded to 25
    std::string from = "SAM SYSOP";  // sender
    std::string subject = "Greetings";
    std::string password;  // 12 bytes at offset 96
    long replyTo = 0;      // number of the letter answered; 0 writes blanks
    std::string text;      // "\n" becomes 0xE3, other bytes are kept
    bool rawText = false;  // write text exactly as given (no 0xE3 conversion)
    std::optional<bool>
        personal;         // listed in personal.ndx; unset: `to` equals the user name (any case)
    bool inIndex = true;  // listed in its conference's .ndx
    std::optional<std::string> blockField;  // 6 bytes at offset 116 instead of the true block count
    unsigned char activeFlag = 0xE1;        // byte 122: 0xE1 active, 0xE2 killed
    // Lines ("Key: value") of the letter's headers.dat section, written
    // after "[hex offset of its header block]"; none: no section.
    std::vector<std::string> headerLines;
  };

  // control.dat, line by line.
  std::string bbsName = "Orvandel Test BBS";       // 1
  std::string city = "Anytown, USA";               // 2
  std::string phone = "555-555-0100";              // 3
  std::string sysop = "Sam Sysop";                 // 4 ("Name, Sysop" is common too)
  std::string serial = "0";                        // 5, before the comma
  std::string bbsId = "MYBBS";                     // 5, after the comma
  std::string packetDate = "01-15-2024,12:00:00";  // 6
  std::string userName = "JOHN DOE";               // 7
  std::string menuName;                            // 8
  std::string netmailConference = "0";             // 9
  std::optional<int> letterCountLine;              // 10; unset: the number of letters
  std::optional<int> highestConference;            // 11; unset: conferences - 1
  std::vector<std::string> trailer = {"HELLO", "NEWS", "GOODBYE"};  // after the conference pairs
  std::string lineEnd = "\r\n";                                     // line end of control.dat

  // messages.dat block 0, blank-padded to 128 bytes.
  std::string firstBlock = "Produced by the Orvandel test builders";

  std::vector<Conference> conferences;  // in control.dat order
  std::deque<Letter> letters;           // in messages.dat order

  // Switches of the file set.
  bool indexFiles = true;        // write the per-conference .ndx files
  bool personalIndex = true;     // write personal.ndx when a letter is personal
  bool emptyIndexes = false;     // also write .ndx files for conferences without letters
  bool paddedIndexNames = true;  // "000.ndx", "001.ndx"; false gives "0.ndx", "1.ndx"
  bool upperCaseNames = true;    // "CONTROL.DAT" etc.; false gives "control.dat"
  // headers.dat: written when a letter has headerLines, or when this is set.
  bool headersDat = false;

  // Appends a conference; returns the packet for chaining.
  QwkPacket& conference(int number, const std::string& name);
  // Appends a letter with the given fields and defaults for the rest. The
  // reference stays valid while more letters are added (letters is a deque).
  Letter& letter(int conference, const std::string& from, const std::string& to,
                 const std::string& subject, const std::string& text);
};

class QwkPacketBuilder {
 public:
  // packet must stay alive and unchanged while the builder is used.
  explicit QwkPacketBuilder(const QwkPacket& packet);

  // Every file of the packet, named as the switches say.
  FileSet files() const;

  std::string controlDat() const;
  std::string messagesDat() const;
  // The index records (5 bytes each) of one conference's letters.
  std::string indexFile(int conference) const;
  std::string personalIndex() const;
  // The sections of the letters' headerLines, CR LF line ends.
  std::string headersDat() const;
  // Which letters are personal, by the rule of QwkPacket::Letter::personal.
  bool isPersonal(size_t letter) const;

  std::string controlName() const;
  std::string messagesName() const;
  std::string indexName(int conference) const;
  std::string personalName() const;
  std::string headersName() const;

  // 1-based number of letter i's header block in messages.dat (the number the
  // index files record); the letter's text starts at headerBlock(i) * 128.
  long headerBlock(size_t letter) const { return headerBlocks_.at(letter); }
  long messageNumber(size_t letter) const;

  // The header block and text blocks of one letter.
  static std::string letterBlocks(const QwkPacket::Letter& letter, long number, long logicalNumber);
  // Blocks of a letter, header block included.
  static long blockCount(const QwkPacket::Letter& letter);
  // The text as stored: 0xE3 line ends unless rawText.
  static std::string storedText(const QwkPacket::Letter& letter);

 private:
  std::string upper(const std::string& name) const;

  const QwkPacket& packet_;
  std::vector<long> headerBlocks_;
};

}  // namespace orvtest
