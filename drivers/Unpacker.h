// Orvandel - drivers/Unpacker.h
// Moves packet contents between the user's directories and the work
// subdirectories: unpacks packets with the configured archivers (zip and lha
// ones at their default commands itself), or copies plain files; packs files
// back into packets, and keeps the information files through which the
// reply manager reopens a reply packet.

#pragma once

#include <array>
#include <cstdio>
#include <vector>
#include <ctime>
#include <optional>
#include <string>

#include "core/Status.h"

namespace orv {

struct Options;
class TerminalHandover;

// How the open service came into the work directory (the numbers are those
// information files store).
enum class UnpackMode : int {
  None = 0,     // nothing open
  Archive = 1,  // the service is an archive, run the archivers
  Plain = 2,    // the service is a plain file or directory, copy it
};

// Archive types, detected from the first bytes of a file (the numbers are
// those information files store, and index the archiver options).
enum class ArchiveType : int {
  Unknown = 0,
  Arj = 1,
  Zip = 2,
  Lha = 3,
};

class Unpacker {
 public:
  // "options" supplies directories and commands and must outlive the Unpacker.
  explicit Unpacker(const Options& options);
  Unpacker(const Unpacker&) = delete;
  Unpacker& operator=(const Unpacker&) = delete;

  // Who hands the terminal over while an archiver runs (the screens, once
  // they are there); the console's own handover until then.
  void setTerminal(TerminalHandover& terminal) { terminal_ = &terminal; }

  // Sets the mode and the current archive type.
  void setMode(UnpackMode mode, ArchiveType archiveType);
  UnpackMode mode() const { return mode_; }
  ArchiveType currentType() const { return archiveType_; }
  // The mode and the type of their stored numbers; numbers outside the known
  // ones, as a damaged information file may give, are None and Unknown.
  static UnpackMode unpackModeOf(int number);
  static ArchiveType archiveTypeOf(int number);
  // Empties targetDir; then in archive mode detects the type of source and
  // runs its unpack command in targetDir (with
  // keepType false the previous type is restored), in plain mode copies
  // source there under its own name. Before the archiver runs, the size the
  // archive gives for its files (zip, lha and arj list it) must fit both the
  // UnpackLimit option (default 1 GiB) and the free space of targetDir: else
  // "Packet too large to unpack" and nothing is written. No file the archiver
  // writes may grow past the limit. Zip and lha packets whose command is the
  // default are unpacked by the reader itself, by the archivers' rules (paths
  // junked, links and hidden names left out); one that grows past the limit
  // there is "Packet too large to unpack". A failed unpack ("Could not uncompress
  // packet") leaves targetDir empty. Mode 0 fails. Afterwards everything in
  // targetDir that is not a regular file has been removed.
  //
  // The bytes written count against the limit and the free space as they
  // are written, and the unpack stops at once past either ("Packet too
  // large to unpack", kNoSpaceText); an archive that lists more than
  // kPacketFileLimit files is refused before anything is written
  // (kTooManyFilesText). An UnpackLimit of 0 leaves only the free space.
  Status unpack(const std::string& source, const std::string& targetDir, bool keepType);
  static constexpr const char* kTooLargeText = "Packet too large to unpack";
  static constexpr const char* kNoSpaceText = "Not enough disk space to unpack packet";
  static constexpr const char* kTooManyFilesText = "Packet has too many files to unpack";
  // The most files a packet may hold (a packet has a few thousand at most).
  static constexpr long long kPacketFileLimit = 10000;
  // The UnpackLimit option in bytes.
  long long unpackLimit() const;
  // Whether the current type's packets are unpacked (zip and lha) or new
  // ones packed (zip) by the reader itself, with libarchive: so they are
  // while the rc file leaves the type's command at its default.
  bool unpacksItself() const;
  bool packsItself() const;

  // The archive type of the file by its first bytes; ArchiveType::Unknown when it
  // cannot be read.
  static ArchiveType archiveType(const std::string& path);

  // Puts files (a name of sourceDir, or "*.*" for all of its regular files)
  // into the packet dir/packetName: in archive mode with the pack command of
  // the current type, run in sourceDir (a new zip packet with the default
  // command is written by the reader itself), in plain mode by copying the first
  // file of sourceDir over it. packetName is made a plain name
  // (safeFileName) and looked up without regard to letter case, so an
  // existing MYBBS.REP is used for "MYBBS.rep". Tells the packet path that
  // was (or would have been) written, and whether it was.
  struct Packed {
    std::string packet;
    // OK, or "the archiver failed (status N)" naming the packet: N the
    // packer's exit status, 1 when the reader's own packing or copying
    // failed, -1 when nothing could run (no command, no mode) or the new
    // packet could not be put in place.
    Status status;
  };
  Packed addToPacket(const std::string& dir, const std::string& packetName,
                     const std::string& sourceDir, const std::string& files);

  // Appends a container of every file listed in dir to target; true when
  // every file was written.
  bool writeCollection(const std::string& dir, const std::string& target);
  // Empties targetDir and extracts the container found at offset of the file
  // into it; true when every file was extracted. A name that is empty or
  // holds '/', '\\' or ':' stops the extraction.
  bool readCollection(const std::string& container, long offset, const std::string& targetDir);

  // Makes or renews the information file of the reply packet replyFile from
  // the files in "infwork" (which are deleted afterwards). Nothing is
  // rebuilt when the file exists and time is not later than its time, when
  // "infwork" cannot be entered, or while records are not kept.
  // The record names the system systemName.
  void recordPacket(std::optional<std::time_t> time, const std::string& replyFile,
                    const std::string& systemName);
  // Whether recordPacket writes information files (not while another reader
  // holds the home); true at start.
  void keepRecords(bool keep) { keepRecords_ = keep; }

  // Header queries on the named file of the inf directory (a name, no path).
  bool isInfoFile(const std::string& name);
  long infoOffset(const std::string& name);
  std::string infoBbsName(const std::string& name);
  std::string infoReplyExtension(const std::string& name);
  UnpackMode infoMode(const std::string& name);
  ArchiveType infoArchiveType(const std::string& name);
  // The modification time of the information file; nullopt when it is none.
  std::optional<std::time_t> infoTime(const std::string& name);
  // Deletes the information file and forgets its header; false when the name
  // is no information file or could not be deleted.
  bool removeInfo(const std::string& name);

  // The information file name of a reply packet: "%.8s.inf" of its stem.
  static std::string infoNameFor(const std::string& replyFile);

 private:
  // Writes a container of every file listed in dir to out.
  bool writeCollection(const std::string& dir, std::FILE* out);
  // Reads the header of the named inf-directory file into header_ (zeros
  // when it cannot be read); true when it begins with "ovinf".
  bool readHeader(const std::string& name);
  // Runs an archiver command option with its arguments in directory; the
  // exit status, or -1 when no command is configured.
  int runArchiver(const std::string& command, const std::vector<std::string>& args,
                  const std::string& directory, long long sizeLimit = 0);

  const Options& options_;
  TerminalHandover* terminal_;
  UnpackMode mode_ = UnpackMode::None;
  ArchiveType archiveType_ = ArchiveType::Unknown;
  bool keepRecords_ = true;
  std::string headerName_;                   // path whose header is held
  std::array<unsigned char, 256> header_{};  // the held header
};

}  // namespace orv
