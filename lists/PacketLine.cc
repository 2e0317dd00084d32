// Orvandel - lists/PacketLine.cc

#include "lists/PacketLine.h"

#include <algorithm>
#include <cstdio>

#include "core/FileUtil.h"
#include "screen/TextFields.h"

namespace orv {

// Builds the fixed-width text rows for packets and for the reply manager. Names of up to eight
// characters with a short extension are padded before the dot, so that the extensions line up:
// MAIL.QWK becomes "MAIL    .QWK". Other names are cut to the column.
std::string packetLine(const std::string& name, std::time_t mtime, long size,
                       const std::optional<PacketCounts>& counts, int nameColumns) {
  const size_t stem = std::min(name.find('.'), name.size());
  std::string line = "  ";
  if (stem <= 8 && name.size() - stem <= 4)
    line += fitLeft(fitLeft(name.substr(0, stem), 8) + name.substr(stem), nameColumns);
  else
    line += fitMarked(name, nameColumns - 1) + " ";  // a blank before the date

  char date[32] = "";
  std::tm local{};
  if (localtime_r(&mtime, &local) == nullptr ||
      std::strftime(date, sizeof date, "%d %b %Y %H:%M", &local) == 0)
    date[0] = '\0';
  line += fitLeft(date, 17);

  char number[64];
  std::snprintf(number, sizeof number, "%10ld    ", size);
  line += number;
  if (counts) {
    std::snprintf(number, sizeof number, "%5d %5d  ", counts->unread, counts->total);
    line += number;
  } else {
    // As wide as the two counts with their blanks: 5 + 1 + 5 + 2.
    line += std::string(13, ' ');
  }
  return line;
}

std::string systemOf(const std::string& infoName) {
  std::string system = stemOf(infoName);
  upcaseString(system);
  return system;
}

std::string replyMgrLine(bool replyMark, const std::string& infoName, const std::string& bbsName) {
  std::string line(1, replyMark ? '~' : ' ');
  // The row is 62 columns wide, whatever the length of the names.
  line += " " + fitLeft(systemOf(infoName), 8) + "   " + fitLeft(bbsName, 48) + " ";
  return line;
}

}  // namespace orv
