// Orvandel - tests/support/BlueWavePacket.h
// A Blue Wave mail packet described as plain records, and the builder that
// writes its four files: BASE.INF (header and area records), BASE.MIX (one
// index record per area with letters), BASE.FTI (one header per letter) and
// BASE.DAT (the texts, each after one blank).
//
//   BlueWavePacket p;
//   p.base = "MYBBS";
//   p.area("1", "NETMAIL", "Private netmail").netmail = true;
//   p.area("2", "GENERAL", "General chat");
//   p.letter("2", "ALICE", "JOHN DOE", "Hello", "Hi John!\n");
//   FileSet files = BlueWavePacketBuilder(p).files();
//   Archiver::writePacket(files, ArchiveKind::Arj, dir.file("MYBBS.SU1"));

#pragma once

#include "tests/support/FileSet.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace orvtest {

struct BlueWavePacket {
  struct Area {
    std::string number;       // area number text, 6 bytes at offset 0 (5 characters and a zero)
    std::string tag;          // area tag, 21 bytes
    std::string title;        // area title, 50 bytes
    bool scanned = true;      // flag 0x0001
    bool alias = false;       // flag 0x0002: the alias is used here
    bool netmail = false;     // flag 0x0010
    bool canPost = true;      // flag 0x0020: without it the area is read-only
    unsigned extraFlags = 0;  // further flag bits, or-ed in
    bool internet = false;    // network type 1 (byte 79)
    std::optional<int> personalCountField;  // MIX personal number instead of the counted one
  };

  struct Letter {
    std::string area;  // number text of the area it belongs to
    std::string from = "SAM SYSOP";
    std::string to = "ALL";
    std::string subject = "Greetings";
    std::string date = "15 Jan 24  12:00:00";  // 20 bytes
    std::optional<unsigned> number;  // message number; unset: its place in its area, from 1
    unsigned replyTo = 0;
    unsigned replyAt = 0;                     // offset 168, not read
    uint16_t attributes = 0;                  // FidoNet attribute bits
    unsigned zone = 0, net = 0, node = 0;     // sender's address; zone 0 means none
    std::string text;                         // "\n" becomes the packet's lineEnd
    bool rawText = false;                     // write text exactly, without the leading blank
    std::optional<uint32_t> textOffsetField;  // .dat offset instead of the true one
    std::optional<uint32_t> textLengthField;  // .dat length instead of the true one
  };

  std::string base = "MYBBS";  // base name of the four files
  std::string loginName = "JOHN DOE";
  std::string alias = "JOHNNY";
  std::string sysop = "Sam Sysop";
  std::string bbsName = "Orvandel Test BBS";
  std::string packetId;  // offset 987; empty: the reader takes the .inf file's name
  unsigned zone = 1, net = 234, node = 5, point = 0;  // the user's address
  // Record sizes as the header declares them. The files are laid out with
  // the larger of the declared and the minimum size (1230, 80, 14, 186), so a
  // declared 0 still gives readable files.
  unsigned headerLength = 1230, areaLength = 80, mixLength = 14, ftiLength = 186;
  unsigned fromToLength = 35, subjectLength = 71;  // offsets 985, 986
  std::string lineEnd = "\r\n";                    // line end of the texts in .dat
  bool upperCaseNames = true;                      // "MYBBS.INF"; false gives "MYBBS.inf"
  bool mixForEmptyAreas = false;                   // also give areas without letters a MIX record

  std::vector<Area> areas;     // in .inf order
  std::deque<Letter> letters;  // grouped by area in .fti, in this order within an area

  Area& area(const std::string& number, const std::string& tag, const std::string& title);
  // The reference stays valid while more letters are added.
  Letter& letter(const std::string& area, const std::string& from, const std::string& to,
                 const std::string& subject, const std::string& text);
};

class BlueWavePacketBuilder {
 public:
  // packet must stay alive and unchanged while the builder is used.
  explicit BlueWavePacketBuilder(const BlueWavePacket& packet);

  FileSet files() const;
  std::string infFile() const;
  std::string mixFile() const;
  std::string ftiFile() const;
  std::string datFile() const;
  std::string fileName(const std::string& extension) const;  // base + "." + extension

  // The areas that get MIX records, in .mix order: the areas of the .inf file
  // (with letters, or all of them with mixForEmptyAreas), then area numbers
  // that only letters name.
  const std::vector<std::string>& mixAreas() const { return mixAreas_; }
  // Letters (indexes into packet.letters) of a MIX area, in .fti order.
  std::vector<size_t> lettersOf(const std::string& area) const;
  // Whether a letter's recipient is the user's login name or alias.
  bool isPersonal(const BlueWavePacket::Letter& letter) const;
  // Offset of a letter's text in .dat, and the stored text (blank included).
  uint32_t textOffset(size_t letter) const { return textOffsets_.at(letter); }
  std::string storedText(const BlueWavePacket::Letter& letter) const;

 private:
  const BlueWavePacket::Area* findArea(const std::string& number) const;

  const BlueWavePacket& packet_;
  std::vector<std::string> mixAreas_;
  std::vector<std::vector<size_t>> groups_;  // letters of each MIX area
  std::vector<uint32_t> textOffsets_;
};

}  // namespace orvtest
