// Orvandel - tests/support/LargeInputs.h
// Seeded generators of large inputs for benchmarks and stress tests: N
// letters spread over M areas, one area much larger than the others, with
// deterministic texts (the same shape always gives the same bytes).
//
//   LargeShape shape;                       // 50,000 letters, 200 areas, one of 10,000
//   QwkPacket p = largeQwkPacket(shape);
//   Archiver::writePacket(QwkPacketBuilder(p).files(), ArchiveKind::Zip, path);
//
//   LargeShape box;  box.letters = 100000;  box.areas = 1;
//   box.minLines = 26; box.maxLines = 46;  // about 220 MB, in 2 s
//   writeLargeMailbox(dir.file("mbox"), box);

#pragma once

#include "tests/support/BlueWavePacket.h"
#include "tests/support/HudsonBase.h"
#include "tests/support/JamArea.h"
#include "tests/support/QwkPacket.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvtest {

struct LargeShape {
  size_t letters = 50000;      // letters in all
  int areas = 200;             // conferences, areas or boards (at most 200 for Hudson)
  size_t largestArea = 10000;  // letters of the first area; the rest share the others evenly
  uint64_t seed = 1;
  int minLines = 4;  // lines of a letter's own text
  int maxLines = 30;
  double personalShare = 0.01;  // share of letters addressed to the user
  // Mailboxes only: the share of MIME letters (multipart with an attachment
  // or an HTML alternative, quoted-printable, HTML only) and of letters with
  // encoded words in their Subject or From.
  double mimeShare = 0;
  double encodedShare = 0;
  std::string userName = "JOHN DOE";
};

// How many letters each area gets: the first largestArea (at most letters),
// the others the rest, as evenly as possible.
std::vector<size_t> largeAreaSizes(const LargeShape& shape);

// Conferences 1..areas, letters grouped by conference in that order.
QwkPacket largeQwkPacket(const LargeShape& shape);
// Areas "1".."areas", letters grouped by area.
BlueWavePacket largeBlueWavePacket(const LargeShape& shape);
// Boards 1..areas (capped at 200), messages interleaved over the boards as a
// live base has them, with lastread pointers half way through each board.
// A directory of JAM bases of the shape: one area per area of the shape,
// named "areaNNN", messages with MSGIDs, every other one answering the one
// before it, and the user's lastread record at half of each area.
std::vector<std::pair<std::string, JamArea>> largeJamBase(const LargeShape& shape);
HudsonBase largeHudsonBase(const LargeShape& shape);
// Writes a mailbox of shape.letters letters (areas is not used) to path,
// streaming, so the whole file is never held in memory. False on failure.
bool writeLargeMailbox(const std::string& path, const LargeShape& shape);

}  // namespace orvtest
