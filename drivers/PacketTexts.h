// Orvandel - drivers/PacketTexts.h
// The texts a packet carries beside its letters, for the user to read: the
// welcome, news and goodbye screens a QWK packet's control.dat names, the
// files a Blue Wave packet's .inf names for the reader, its bulletins
// (BLT-*), and the new-files list Synchronet adds (NEWFILES.DAT).

#pragma once

#include <string>
#include <vector>

namespace orv {

struct PacketText {
  std::string title;  // "Welcome screen (HELLO)", "Bulletin (BLT-0.1)" ...
  std::string file;   // its name in the packet's directory
};

// The texts of the unpacked packet in directory, in that order (the
// bulletins by name); each file once, and only files that are there.
std::vector<PacketText> packetTexts(const std::string& directory);

}  // namespace orv
