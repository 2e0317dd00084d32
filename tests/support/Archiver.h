// Orvandel - tests/support/Archiver.h
// Turns a set of files into a real packet: an archive made by the installed
// archivers (zip, arj, jlha) or a plain directory, and unpacks archives again
// with the unpackers the reader uses by default (unzip, arj, lhasa). Programs
// run directly from an argument vector, never through a shell, with standard
// input from /dev/null and their output captured.

#pragma once

#include "tests/support/FileSet.h"

#include <string>
#include <vector>

namespace orvtest {

enum class ArchiveKind {
  Plain,  // no archive: the packet is a directory holding the files
  Zip,    // zip -j -q -X (first bytes "PK\3\4")
  Arj,    // arj a -e -y (first bytes 0x60 0xEA)
  Lha,    // jlha a (bytes 2..4 "-lh")
};

struct ToolResult {
  enum Status { Ok, Failed, Unavailable };
  Status status = Ok;
  std::string message;  // what went wrong, with the program's output

  bool ok() const { return status == Ok; }
  // The archiver is not installed: tests report a skip, e.g.
  //   if (r.unavailable()) GTEST_SKIP() << r.message;
  bool unavailable() const { return status == Unavailable; }
};

class Archiver {
 public:
  // "plain", "zip", "arj" or "lha".
  static const char* kindName(ArchiveKind kind);
  // Whether the programs to pack and to unpack this kind are installed.
  static bool available(ArchiveKind kind);
  // The kind of the archive at path from its first bytes, as the reader
  // tells them apart; Plain for a directory or anything unrecognised.
  static ArchiveKind detect(const std::string& path);

  // Writes files as the packet at packetPath (its exact name is kept, with or
  // without an extension; an old packet there is replaced). For Plain,
  // packetPath becomes a directory holding the files.
  static ToolResult writePacket(const FileSet& files, ArchiveKind kind,
                                const std::string& packetPath);
  // Packs every regular file directly in dir (in name order) into packetPath.
  static ToolResult packDirectory(ArchiveKind kind, const std::string& dir,
                                  const std::string& packetPath);
  // Unpacks the archive at packetPath into the existing directory dir, with
  // the unpacker its first bytes call for (unzip -j -o -qq, arj e -y,
  // lhasa -eifq). A Plain packet directory is copied.
  static ToolResult extract(const std::string& packetPath, const std::string& dir);

  // Runs argv[0] (looked up in PATH) in directory dir with runChild.
  // Returns the exit status, 127 when it cannot be started, 128 + n for a
  // signal n; the program's standard output and error are appended to
  // *output.
  static int run(const std::vector<std::string>& argv, const std::string& dir, std::string* output);
  // The path of the executable name in PATH (name itself when it holds a
  // "/"); empty when there is none.
  static std::string findInPath(const std::string& name);
  static bool inPath(const std::string& name) { return !findInPath(name).empty(); }
};

}  // namespace orvtest
