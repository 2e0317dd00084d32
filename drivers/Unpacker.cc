// Orvandel - drivers/Unpacker.cc

#include "drivers/Unpacker.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "config/Options.h"
#include "config/RunCommand.h"
#include "core/FileUtil.h"
#include "core/SafeName.h"
#include "drivers/ArchiveFiles.h"
#include "drivers/UnpackedSize.h"
#include "platform/AtomicFile.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "platform/Process.h"

namespace orv {

namespace {

const char kInfoMagic[] = "ovinf";
const size_t kHeaderSize = 256;
const size_t kBlock = 65534;

// Copies exactly size bytes from in to out; false when either side fails.
bool copyBytes(std::FILE* in, std::FILE* out, long size) {
  std::vector<char> buf(kBlock);
  while (size > 0) {
    size_t want = size > static_cast<long>(kBlock) ? kBlock : static_cast<size_t>(size);
    size_t got = std::fread(buf.data(), 1, want, in);
    if (got > 0 && std::fwrite(buf.data(), 1, got, out) != got) return false;
    if (got != want) return false;
    size -= static_cast<long>(got);
  }
  return true;
}

// Reads a decimal number followed by ':'; false on anything else.
bool readNumber(std::FILE* in, long remaining, long* value) {
  long v = 0;
  int digits = 0;
  for (;;) {
    int c = std::fgetc(in);
    if (c == ':' && digits > 0) break;
    if (c < '0' || c > '9' || digits >= 18) return false;
    v = v * 10 + (c - '0');
    ++digits;
  }
  if (v > remaining) return false;
  *value = v;
  return true;
}

}  // namespace

Unpacker::Unpacker(const Options& options) : options_(options), terminal_(&consoleTerminal()) {}

void Unpacker::setMode(UnpackMode mode, ArchiveType archiveType) {
  mode_ = mode;
  archiveType_ = archiveType;
}

UnpackMode Unpacker::unpackModeOf(int number) {
  return number >= 0 && number <= static_cast<int>(UnpackMode::Plain)
             ? static_cast<UnpackMode>(number)
             : UnpackMode::None;
}

ArchiveType Unpacker::archiveTypeOf(int number) {
  return number >= 0 && number <= static_cast<int>(ArchiveType::Lha)
             ? static_cast<ArchiveType>(number)
             : ArchiveType::Unknown;
}

ArchiveType Unpacker::archiveType(const std::string& path) {
  auto f = platform::openRegularFile(path, "rb");
  if (!f) return ArchiveType::Unknown;
  unsigned char b[5] = {0, 0, 0, 0, 0};
  size_t n = std::fread(b, 1, sizeof b, f.get());
  if (n < 2) return ArchiveType::Unknown;
  unsigned first = (b[0] << 8) | b[1];
  if (first == 0x504B)
    return (n >= 4 && b[2] == 3 && b[3] == 4) ? ArchiveType::Zip : ArchiveType::Unknown;
  if (first == 0x60EA) return ArchiveType::Arj;
  if (n >= 5 && b[2] == '-' && b[3] == 'l' && (b[4] == 'h' || b[4] == 'z')) return ArchiveType::Lha;
  return ArchiveType::Unknown;
}

int Unpacker::runArchiver(const std::string& command, const std::vector<std::string>& args,
                          const std::string& directory, long long sizeLimit) {
  if (command.empty()) return -1;
  platform::CommandLine line = platform::CommandLine::program(command, args, directory);
  line.limitFileSize(sizeLimit);
  return runCommand(line, *terminal_);
}

bool Unpacker::unpacksItself() const {
  return (archiveType_ == ArchiveType::Zip || archiveType_ == ArchiveType::Lha) &&
         options_.defaultUncompress(static_cast<int>(archiveType_));
}

bool Unpacker::packsItself() const {
  return archiveType_ == ArchiveType::Zip &&
         options_.defaultCompress(static_cast<int>(archiveType_));
}

long long Unpacker::unpackLimit() const { return options_.unpackLimit; }

Status Unpacker::unpack(const std::string& source, const std::string& targetDir, bool keepType) {
  const std::string name = splitPath(source, true);
  const Status failed = Status::IOError("Could not uncompress packet", name);
  if (mode_ != UnpackMode::Archive && mode_ != UnpackMode::Plain) return failed;
  if (!clearDirectory(targetDir)) return failed;
  Status result = Status::OK();
  if (mode_ == UnpackMode::Archive) {
    const ArchiveType previous = archiveType_;
    archiveType_ = archiveType(source);
    // What the archive says it holds must fit the limit, the free space and
    // the number of files a packet may have before the archiver writes
    // anything. 0 for UnpackLimit: only the free space bounds it.
    const long long limit = unpackLimit() > 0 ? unpackLimit() : LLONG_MAX;
    std::optional<ArchiveListing> listed = listArchive(source, archiveType_, kPacketFileLimit);
    std::optional<long long> space = platform::freeSpace(targetDir);
    const Status tooLarge = Status::Refused(kTooLargeText, name);
    const Status noSpace = Status::Refused(kNoSpaceText, name);
    if (listed && listed->files > kPacketFileLimit) {
      result = Status::Refused(kTooManyFilesText, name);
    } else if (listed && (listed->bytes > limit || (space && listed->bytes > *space))) {
      result = tooLarge;
    } else if (unpacksItself()) {
      // The default commands of zip and lha: unpacked here, by the same
      // rules as the archivers (plain names, no links, the limit), every
      // byte counted as it is written.
      UnpackBounds bounds;
      bounds.bytes = limit;
      bounds.room = space ? std::max<long long>(*space, 1) : 0;
      bounds.files = kPacketFileLimit;
      ArchiveResult r = unpackArchive(source, archiveType_ == ArchiveType::Zip, targetDir, bounds);
      if (r == ArchiveResult::TooLarge)
        result = tooLarge;
      else if (r == ArchiveResult::NoSpace)
        result = noSpace;
      else if (r == ArchiveResult::TooMany)
        result = Status::Refused(kTooManyFilesText, name);
      else if (r != ArchiveResult::Done)
        result = failed;
    } else {
      std::string path = source;
      // arj adds ".arj" to a name without extension unless it ends in a dot.
      if (archiveType_ == ArchiveType::Arj) path = markNoExtension(path);
      // An archive that lies about its sizes still cannot write a file past
      // the limit.
      if (runArchiver(options_.uncompress[static_cast<size_t>(archiveType_)], {path}, targetDir,
                      limit == LLONG_MAX ? 0 : limit) != 0) {
        // A disk the archiver filled says so.
        std::optional<long long> left = platform::freeSpace(targetDir);
        result = left && *left == 0 ? noSpace : failed;
      }
    }
    if (!keepType) archiveType_ = previous;
  } else if (copyFile(source, joinPath(targetDir, name)) != 0) {
    result = failed;
  }
  // What a failed unpack left (a file cut short, a disk full) goes at once.
  if (!result.ok()) clearDirectory(targetDir);
  // A link or directory from the archive must not be there when the reader
  // later writes files of the same names.
  platform::removeIrregularEntries(targetDir);
  return result;
}

Unpacker::Packed Unpacker::addToPacket(const std::string& dir, const std::string& packetName,
                                       const std::string& sourceDir, const std::string& files) {
  // The name may come from packet data (a BBS identifier): it stays a plain
  // name in dir. An existing packet under another letter case is that packet.
  std::string wanted = safeFileName(packetName);
  std::string name = platform::findNameNoCase(dir, wanted).value_or(wanted);
  std::string packet = joinPath(dir, name);
  const std::string& here = sourceDir;
  int status = -1;  // of the packer, as Packed says
  auto packed = [&packet, &status]() {
    if (status == 0) return Packed{packet, Status::OK()};
    return Packed{
        packet,
        Status::IOError("the archiver failed (status " + std::to_string(status) + ")", packet)};
  };
  if (mode_ != UnpackMode::Plain && mode_ != UnpackMode::Archive) return packed();
  // An existing packet is never touched on the way: the files go into a copy
  // beside it (a hidden name no listing shows), which replaces the packet
  // only when the archiver succeeded. A new packet is written under its own
  // name, except that zip, which adds ".zip" to a name without extension,
  // writes a name ending in ".zip" that is then renamed.
  const bool zip = mode_ == UnpackMode::Archive && archiveType_ == ArchiveType::Zip;
  const bool existing = platform::isRegularEntry(packet);
  std::string temp = packet;
  if (existing)
    temp = joinPath(dir, "." + name + (zip ? ".ov.zip" : ".ov.tmp"));
  else if (zip && splitPath(packet, true).find('.') == std::string::npos)
    temp = joinPath(dir, "." + name + ".ov.zip");
  // One left by a run that ended on the way (the home is this reader's).
  if (temp != packet) platform::removeEntry(temp);
  auto replacePacket = [&]() {
    if (temp == packet) return;
    if (status == 0 && !(platform::isRegularEntry(temp) && platform::renameFile(temp, packet)))
      status = -1;
    platform::removeFile(temp);
  };
  if (mode_ == UnpackMode::Plain) {
    std::string source = files;
    if (files == "*.*" || !platform::isRegularEntry(joinPath(here, files))) {
      source.clear();
      std::vector<std::string> names;
      if (platform::listDirectory(here, &names)) {
        for (const std::string& n : names) {
          if (n[0] != '.' && platform::isRegularEntry(joinPath(here, n))) {
            source = n;
            break;
          }
        }
      }
    }
    if (!source.empty()) status = copyFile(joinPath(here, source), temp);
    replacePacket();
    return packed();
  }

  if (existing && copyFile(packet, temp) != 0) {
    platform::removeFile(temp);
    return packed();
  }
  if (!existing && packsItself()) {
    // A new zip packet with the default command: written here, of the same
    // files the command would get.
    std::vector<std::string> names;
    if (files == "*.*") {
      std::vector<std::string> all;
      platform::listDirectory(sourceDir, &all);
      for (const std::string& n : all)
        if (platform::isRegularEntry(joinPath(sourceDir, n))) names.push_back(n);
      std::sort(names.begin(), names.end());
    } else {
      names.push_back(files);
    }
    status = writeZipArchive(temp, sourceDir, names) == ArchiveResult::Done ? 0 : 1;
    replacePacket();
    return packed();
  }
  // arj adds ".arj" to a name without extension unless it ends in a dot.
  status = runArchiver(options_.compress[static_cast<size_t>(archiveType_)],
                       {archiveType_ == ArchiveType::Arj ? markNoExtension(temp) : temp, files},
                       sourceDir);
  if (archiveType_ == ArchiveType::Lha) {
    // The lha packer keeps the previous archive as NAME.bak.
    std::string base = splitPath(temp, true);
    std::string bak = joinPath(dir, base.substr(0, base.rfind('.')) + ".bak");
    if (bak != packet && platform::isRegularEntry(bak)) platform::removeFile(bak);
  }
  replacePacket();
  return packed();
}

bool Unpacker::writeCollection(const std::string& dir, const std::string& target) {
  auto out = platform::openFile(target, "ab");
  if (!out) return false;
  return writeCollection(dir, out.get()) && std::fflush(out.get()) == 0;
}

bool Unpacker::writeCollection(const std::string& dir, std::FILE* out) {
  std::vector<std::string> names;
  if (!platform::listDirectory(dir, &names)) return false;
  // Only the regular files a listing would show, with their sizes now.
  struct Item {
    std::string name;
    long size;
  };
  std::vector<Item> items;
  for (const std::string& n : names) {
    std::string path = joinPath(dir, n);
    if (n[0] == '.' || !platform::isRegularEntry(path) || !platform::canReadWrite(path)) continue;
    items.push_back({n, fileSize(path)});
  }
  if (std::fprintf(out, "COLL%d:", static_cast<int>(items.size())) < 6) return false;
  for (const Item& item : items) {
    int written = std::fprintf(out, "%s%c%ld:", item.name.c_str(), 0, item.size);
    if (written < static_cast<int>(item.name.size()) + 3) return false;
    auto in = platform::openFile(joinPath(dir, item.name), "rb");
    if (!in || !copyBytes(in.get(), out, item.size)) return false;
  }
  return true;
}

bool Unpacker::readCollection(const std::string& container, long offset,
                              const std::string& targetDir) {
  if (!clearDirectory(targetDir)) return false;
  auto in = platform::openFile(container, "rb");
  if (!in) return false;
  long total = fileSize(container);
  if (offset < 0 || offset > total || std::fseek(in.get(), offset, SEEK_SET) != 0) return false;
  char magic[4];
  if (std::fread(magic, 1, 4, in.get()) != 4 || std::memcmp(magic, "COLL", 4) != 0) return false;
  long count;
  if (!readNumber(in.get(), total, &count)) return false;
  for (long i = 0; i < count; ++i) {
    std::string name;
    int c;
    while ((c = std::fgetc(in.get())) != EOF && c != 0) {
      if (name.size() < 255) name += static_cast<char>(c);
    }
    if (c == EOF) return false;
    long size;
    if (!readNumber(in.get(), total - std::ftell(in.get()), &size)) return false;
    // The name must stay a plain name inside the target directory.
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name == "." ||
        name == "..")
      return false;
    auto out = platform::openFile(joinPath(targetDir, name), "wb");
    if (!out || !copyBytes(in.get(), out.get(), size)) return false;
    if (std::fflush(out.get()) != 0) return false;
  }
  return true;
}

std::string Unpacker::infoNameFor(const std::string& replyFile) {
  return safeFileName(makeDosName(splitPath(replyFile, true), "inf"));
}

void Unpacker::recordPacket(std::optional<std::time_t> time, const std::string& replyFile,
                            const std::string& systemName) {
  const std::string& infwork = options_.infwork;
  // The record only lets the reply manager reopen the packet later: without
  // it the packet still opens.
  if (infwork.empty() || !platform::isDirectory(infwork)) return;
  if (!keepRecords_) {
    clearDirectory(infwork);
    return;
  }
  std::string infDir = options_.inf;
  std::string wanted = infoNameFor(replyFile);
  std::string path = joinPath(infDir, platform::findNameNoCase(infDir, wanted).value_or(wanted));
  std::time_t given = time ? *time : 0;

  bool current =
      platform::isRegularEntry(path) && platform::canReadWrite(path) && given <= fileTime(path);
  if (!current) {
    headerName_.clear();
    std::array<unsigned char, kHeaderSize> header{};
    std::memcpy(header.data(), kInfoMagic, 5);
    header[5] = 2;
    header[6] = static_cast<unsigned char>(mode_);
    header[7] = static_cast<unsigned char>(archiveType_);
    std::string base = splitPath(replyFile, true);
    size_t dot = base.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : base.substr(dot + 1, 3);
    std::memcpy(header.data() + 8, ext.data(), ext.size());
    std::memcpy(header.data() + 12, systemName.data(), std::min<size_t>(systemName.size(), 64));
    // The new record replaces the old one only when it is complete, so the
    // reply manager never meets a record cut short.
    platform::AtomicFile out(path);
    bool written = out.write(header.data(), header.size()) && out.stream() &&
                   writeCollection(infwork, out.stream());
    if (written && out.commit()) {
      headerName_ = path;
      header_ = header;
      if (time) setFileTime(path, *time);
    }
  }
  clearDirectory(infwork);
}

bool Unpacker::readHeader(const std::string& name) {
  if (name.size() <= 4 || !endsWithNoCase(name, ".inf") || name.find('/') != std::string::npos)
    return false;
  std::string infDir = options_.inf;
  std::string path = joinPath(infDir, platform::findNameNoCase(infDir, name).value_or(name));
  if (path != headerName_) {
    header_.fill(0);
    headerName_ = path;
    if (auto in = platform::openFile(path, "rb"))
      std::fread(header_.data(), 1, header_.size(), in.get());
  }
  return std::memcmp(header_.data(), kInfoMagic, 5) == 0;
}

bool Unpacker::isInfoFile(const std::string& name) { return readHeader(name); }

long Unpacker::infoOffset(const std::string& name) {
  if (!readHeader(name)) return 0;
  return static_cast<long>(header_[5]) * 128;
}

std::string Unpacker::infoBbsName(const std::string& name) {
  if (!readHeader(name)) return std::string();
  const char* p = reinterpret_cast<const char*>(header_.data() + 12);
  return std::string(p, strnlen(p, 64));
}

std::string Unpacker::infoReplyExtension(const std::string& name) {
  if (!readHeader(name)) return std::string();
  const char* p = reinterpret_cast<const char*>(header_.data() + 8);
  return std::string(p, strnlen(p, 4));
}

UnpackMode Unpacker::infoMode(const std::string& name) {
  return unpackModeOf(readHeader(name) ? header_[6] : 0);
}

ArchiveType Unpacker::infoArchiveType(const std::string& name) {
  return archiveTypeOf(readHeader(name) ? header_[7] : 0);
}

std::optional<std::time_t> Unpacker::infoTime(const std::string& name) {
  if (!readHeader(name)) return std::nullopt;
  return fileTime(headerName_);
}

bool Unpacker::removeInfo(const std::string& name) {
  if (!readHeader(name)) return false;
  bool removed = platform::removeFile(headerName_);
  headerName_.clear();
  header_.fill(0);
  return removed;
}

}  // namespace orv
