// Orvandel - lists/AreaLine.h
// The layout of one row of the area list and the texts of its information
// box.

#pragma once

#include <string>

namespace orv {

// Width of the description column in a line of width characters.
int areaTitleWidth(int width, bool personalColumn);

// One row: blank, number right-aligned in 6, two blanks, title, then the
// total ("." for none), the unread count and, with the personal column, the
// personal count. Exactly width characters; with utf8 the title is UTF-8
// and takes its column by display width.
std::string areaLine(int width, bool personalColumn, const std::string& number,
                     const std::string& title, int total, int unread, int personal,
                     bool utf8 = false);

// The type shown in the information box: the kind name, then " Email",
// " News", " Netmail" or " Echo" by the area flags, except for the reply
// and the personal area.
std::string areaTypeText(const std::string& kindName, unsigned flags);

// The packet name of the information box's title, cut to fit a line of
// width characters.
std::string infoPacketName(const std::string& packetName, int width);

}  // namespace orv
