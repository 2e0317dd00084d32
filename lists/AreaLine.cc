// Orvandel - lists/AreaLine.cc

#include "lists/AreaLine.h"

#include <cstdio>

#include "core/MailFlags.h"
#include "screen/TextFields.h"

namespace orv {

namespace {

// Builds the texts of an area list row and of its information box from plain values, without
// drawing. areaLine joins fixed columns around a title that takes the remaining width, and count
// puts a dot of equal width in place of a zero so that the columns stay aligned.
std::string count(const char* format, const char* none, int n) {
  if (n == 0) return none;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer;
}

}  // namespace

// 28 is the sum of the other columns: 9 for the number with its blanks, 8 for the total, 11 for
// unread; the personal column adds 11. A width of 78 leaves 50 or 39.
int areaTitleWidth(int width, bool personalColumn) {
  return personalColumn ? width - 39 : width - 28;
}

std::string areaLine(int width, bool personalColumn, const std::string& number,
                     const std::string& title, int total, int unread, int personal, bool utf8) {
  std::string line = " " + fitRight(number, 6) + "  " +
                     fitLeft(title, areaTitleWidth(width, personalColumn), utf8);
  // Both forms are 8 characters wide, with the dot where the last digit would stand.
  line += count("  %5d ", "      . ", total);
  line += count("   %5d   ", "       .   ", unread);
  if (personalColumn) line += count("   %5d   ", "       .   ", personal);
  return line;
}

std::string areaTypeText(const std::string& kindName, unsigned flags) {
  if (flags & (AREA_REPLY | AREA_PERSONAL)) return kindName;
  const bool internet = (flags & AREA_INTERNET) != 0;
  const bool netmail = (flags & AREA_NETMAIL) != 0;
  // Tested before the single flags, or an area with both would be called News.
  if (internet && netmail) return kindName + " Email";
  if (internet) return kindName + " News";
  if (netmail) return kindName + " Netmail";
  return kindName + " Echo";
}

std::string infoPacketName(const std::string& packetName, int width) {
  const int room = width - 21;
  // A negative room cast to size_t would be huge and cut nothing.
  if (room <= 0) return std::string();
  return packetName.substr(0, static_cast<size_t>(room));
}

}  // namespace orv
