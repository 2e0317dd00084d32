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

// A packet row of 62 characters: the name up to its first "." (at most 8),
// the next four characters of the name (normally the extension), the
// modification time in local time, the size, and the counts when known.
std::string packetLine(const std::string& name, std::time_t mtime, long size,
                       const std::optional<PacketCounts>& counts);

// A reply manager row of 62 characters: the reply mark ("~" or a blank), the
// system (the information file's name up to its first ".", in capitals) and
// the BBS name.
std::string replyMgrLine(bool replyMark, const std::string& infoName, const std::string& bbsName);

// The system of an information file: its name up to the first ".", in
// capitals.
std::string systemOf(const std::string& infoName);

}  // namespace orv
