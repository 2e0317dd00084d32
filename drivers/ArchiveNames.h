// Orvandel - drivers/ArchiveNames.h
// The names of the files an archive holds, read from its own directory
// without unpacking anything: zip and lha through libarchive, arj from its
// file headers.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drivers/Unpacker.h"

namespace orv {

// The names of the regular files in the archive at path of the given type,
// each the last part of its path (as the packet is unpacked); none when the
// type is unknown or the archive cannot be listed.
std::optional<std::vector<std::string>> archiveNames(const std::string& path, ArchiveType type);

// What a list of file names holds, by the tests the drivers detect their
// formats with.
enum class PacketKind : int {
  None,      // neither
  Qwk,       // control.dat and messages.dat
  BlueWave,  // a *.inf file with its *.mix and *.dat
};
PacketKind packetKindOf(const std::vector<std::string>& names);

}  // namespace orv
