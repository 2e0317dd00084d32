// Orvandel - lists/PacketLine.h
// The rows of the packet list and of the reply manager list.

#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace orv {

// Unread and total letters of a packet, as the statistics remember them.
struct PacketCounts {
  int unread;
  int total;
};

// The columns a packet name has in a row of the packet list at least.
constexpr int kPacketNameColumns = 16;

// A packet row of 46 + nameColumns characters: the name, the modification
// time in local time, the size, and the counts when known. A name of at
// most 8 characters before its first "." and 4 from there (an 8.3 name) is
// written in two columns, the part before the "." padded to 8; any other
// name is written whole and a blank, or cut with a mark when longer than
// nameColumns - 1.
std::string packetLine(const std::string& name, std::time_t mtime, long size,
                       const std::optional<PacketCounts>& counts,
                       int nameColumns = kPacketNameColumns);

// A reply manager row of 62 characters: the reply mark ("~" or a blank), the
// system (the information file's name up to its first ".", in capitals) and
// the BBS name.
std::string replyMgrLine(bool replyMark, const std::string& infoName, const std::string& bbsName);

// The system of an information file: its name up to the first ".", in
// capitals.
std::string systemOf(const std::string& infoName);

}  // namespace orv
