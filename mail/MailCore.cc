// Orvandel - mail/MailCore.cc

#include "mail/MailCore.h"

#include <vector>

#include "config/Options.h"
#include "config/RunCommand.h"
#include "core/FileUtil.h"
#include "core/Version.h"
#include "drivers/DirListing.h"
#include "drivers/DriverSet.h"
#include "drivers/MailDriver.h"
#include "drivers/Unpacker.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/StatsFile.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "platform/OwnFile.h"
#include "status/LetterStatusFile.h"
#include "status/StatusStore.h"

namespace orv {

MailCore::MailCore(const Options& options)
    : options_(options),
      unpacker_(std::make_unique<Unpacker>(options_)),
      terminal_(&consoleTerminal()) {
  version_ = versionText(options_.omitSystem, systemName());
}

MailCore::~MailCore() { releaseService(); }

void MailCore::releaseService() {
  session_.notices.clear();
  unsaved_.clear();
  letters_.reset();
  areas_.reset();
  drivers_.reset();
  listing_.reset();
}

void MailCore::setHomeWritable(bool writable) {
  homeWritable_ = writable;
  unpacker_->keepRecords(writable);
}

void MailCore::setTerminal(TerminalHandover& terminal) {
  terminal_ = &terminal;
  unpacker_->setTerminal(terminal);
}

void MailCore::setLetters(std::unique_ptr<LetterSet> letters) { letters_ = std::move(letters); }

namespace {

// What path must be to be opened.
enum class Expected {
  File,          // a regular file (a packet)
  Directory,     // a directory (a message base)
  FileOrFolder,  // a regular file or a directory (a mailbox, or a Maildir)
};

// Why path cannot be opened as what is expected; empty when it can. A FIFO
// or a device is refused before anything opens it.
std::string unusableReason(const std::string& path, Expected expected) {
  platform::FileStatus st;
  std::string reason;
  if (!platform::statFile(path, &st, &reason)) return path + ": " + reason;
  switch (expected) {
    case Expected::Directory: return st.isDirectory ? std::string() : path + ": not a directory";
    case Expected::FileOrFolder:
      if (st.isDirectory) return std::string();
      [[fallthrough]];
    default: return st.isRegular ? std::string() : path + ": not a regular file";
  }
}

// The largest status file of a packet taken from the reader's own: two
// bytes a letter.
constexpr long long kKeptStatusLimit = 64LL << 20;

// The status file of the packet at path that the reader keeps in its inf
// directory while the packet itself cannot be written; empty without one.
std::string keptStatusPath(const std::string& inf, const std::string& path) {
  std::string kept = LetterStatusFile(inf, path).path();
  if (kept.size() > 5) kept.replace(kept.size() - 5, 5, ".xti");
  return kept;
}

// Puts the status kept in the reader's own file (when it is newer than the
// packet) in place of the packet's status file in dir.
void useKeptStatus(const std::string& kept, const std::string& dir, std::time_t packetTime) {
  if (kept.empty() || !platform::isRegularEntry(kept) || fileTime(kept) < packetTime) return;
  std::vector<std::string> names;
  if (!platform::listDirectory(dir, &names)) return;
  std::string name = "KEPT.xti";
  for (const std::string& n : names)
    if (endsWithNoCase(n, ".xti")) {
      name = n;
      break;
    }
  std::string content;
  if (platform::readOwnFile(kept, kKeptStatusLimit, &content).ready())
    platform::writeFile(joinPath(dir, name), content);
}

}  // namespace

Status MailCore::openPacket(const std::string& fileName) {
  releaseService();  // one service at a time
  session_.kind = ServiceKind::Packet;
  unpacker_->setMode(UnpackMode::Archive, ArchiveType::Unknown);
  session_.packetName = fileName;
  std::string path = joinPath(options_.packet, fileName);
  packetTime_ = fileTime(path);
  std::string reason = unusableReason(path, Expected::File);
  if (!reason.empty()) return Status::Refused("Could not uncompress packet", reason);
  Status unpacked = unpacker_->unpack(path, options_.downwork, true);
  if (!unpacked.ok()) return unpacked;
  useKeptStatus(keptStatusPath(options_.inf, path), options_.downwork, packetTime_);
  Status opened = openService(options_.downwork);
  if (opened.kind() == Status::Kind::NotFound)
    return Status::NotFound("Packet type not recognized", fileName);
  return opened;
}

Status MailCore::openFile(const std::string& path, bool isFile) {
  releaseService();  // one service at a time
  // A folder named as a file (a Maildir) may end in '/'.
  std::string file = path;
  while (isFile && file.size() > 1 && file.back() == '/') file.pop_back();
  std::string directory = isFile ? splitPath(file, false) : path;
  session_.kind = ServiceKind::File;
  session_.mailbox = isFile ? file : std::string();
  unpacker_->setMode(UnpackMode::Plain, ArchiveType::Unknown);
  std::string reason =
      unusableReason(isFile ? file : path, isFile ? Expected::FileOrFolder : Expected::Directory);
  if (!reason.empty()) return Status::Refused("Could not open file/database", reason);
  Status opened = openService(directory);
  if (opened.kind() == Status::Kind::NotFound)
    return Status::NotFound("Could not open file/database", path);
  return opened;
}

Status MailCore::openReply(const std::string& infoName) {
  releaseService();  // one service at a time
  session_.kind = ServiceKind::Reply;
  const Status failed = Status::Corruption("Could not open reply information", infoName);
  if (!unpacker_->isInfoFile(infoName)) return failed;
  unpacker_->setMode(unpacker_->infoMode(infoName), unpacker_->infoArchiveType(infoName));
  long offset = unpacker_->infoOffset(infoName);
  std::optional<std::time_t> time = unpacker_->infoTime(infoName);
  std::string down = options_.downwork;
  if (!unpacker_->readCollection(joinPath(options_.inf, infoName), offset, down)) return failed;
  std::vector<std::string> names;
  if (time && platform::listDirectory(down, &names)) {
    for (const std::string& name : names) setFileTime(joinPath(down, name), *time);
  }
  Status opened = openService(down);
  return opened.kind() == Status::Kind::NotFound ? failed : opened;
}

Status MailCore::openDemo() {
  releaseService();  // one service at a time
  session_.kind = ServiceKind::Demo;
  unpacker_->setMode(UnpackMode::Plain, ArchiveType::Unknown);
  std::string down = options_.downwork;
  clearDirectory(down);
  platform::removeIrregularEntries(down);
  createEmptyFile(down, "demo.pkt");
  Status opened = openService(down);
  return opened.kind() == Status::Kind::NotFound ? Status::NotFound("Error in service") : opened;
}

Status MailCore::openService(const std::string& directory) {
  // Mail files and message bases are only read, so read access is enough.
  listing_ = std::make_unique<DirListing>(directory, session_.kind == ServiceKind::File);
  if (!listing_->status().ok()) {
    Status failed = listing_->status();
    listing_.reset();
    return failed;
  }
  drivers_ = std::make_unique<DriverSet>(driverContext(0));
  if (!drivers_->status().ok()) {
    Status failed = drivers_->status();
    drivers_.reset();
    listing_.reset();
    return failed;
  }
  if (drivers_->driverCount() == 0) {
    drivers_.reset();
    listing_.reset();
    return Status::NotFound("");
  }
  areas_ = std::make_unique<AreaSet>(*this);
  return Status::OK();
}

std::string MailCore::serviceDirectory() const {
  return listing_ ? listing_->directory() : std::string();
}

void MailCore::close() {
  session_.kind = ServiceKind::None;
  unpacker_->setMode(UnpackMode::None, ArchiveType::Unknown);
  session_.packetName.clear();
  session_.mailbox.clear();
  // The places found belong to this service; the text stays for the next.
  search_.forgetPlaces();
  releaseService();
}

bool MailCore::keepsLastread() const {
  return drivers_ && drivers_->readingDriver() && drivers_->readingDriver()->keepsLetterStatus();
}

Status MailCore::saveLastread() {
  const char* kFailed = "Could not save lastread pointers";
  if (!drivers_ || !drivers_->readingDriver()) return Status::IOError(kFailed);
  StatusStore* store = drivers_->statusStoreOf(drivers_->readingDriver());
  if (!store) return Status::IOError(kFailed);
  const StatusSave saved = store->save();
  // A base another program holds says so in its own words.
  if (saved.status.kind() == Status::Kind::Refused) return saved.status;
  if (!saved.status.ok())
    return Status::IOError(kFailed, listing_ ? listing_->directory() : std::string());
  if (saved.file.empty()) return Status::OK();
  // Only a packet of the packet directory has somewhere to go back to; the
  // Demo service and a reopened reply packet keep the status of this run.
  const std::string& packet = session_.packetName;
  if (packet.empty()) return Status::OK();
  const std::string path = joinPath(options_.packet, packet);
  if (!platform::canReadWrite(path) || !platform::canWriteIn(options_.packet)) {
    // A packet that cannot be written (or a packet directory) is left as it
    // is: the status goes to the reader's own file, and is taken from there
    // at the next open.
    const std::string kept = keptStatusPath(options_.inf, path);
    std::string reason;
    if (kept.empty() ||
        copyFile(joinPath(listing_ ? listing_->directory() : std::string(), saved.file), kept,
                 &reason) != 0)
      return Status::IOError(kFailed, kept.empty() ? path : kept + ": " + reason);
    keptAside_ = true;
    return Status::Refused(kKeptStatusNotice, packet);
  }
  const std::string kept = keptStatusPath(options_.inf, path);
  if (!kept.empty()) platform::removeFile(kept);  // the packet has it again
  const Unpacker::Packed packed = unpacker_->addToPacket(
      options_.packet, packet, listing_ ? listing_->directory() : std::string(), saved.file);
  if (!packed.status.ok()) return Status::IOError(kFailed, packed.packet);
  if (packetTime_ != 0) setFileTime(packed.packet, packetTime_);
  return Status::OK();
}

int MailCore::removeUnfinishedReplyPackets() {
  if (!homeWritable_ || options_.reply.empty()) return 0;
  std::vector<std::string> names;
  if (!platform::listDirectory(options_.reply, &names)) return 0;
  int removed = 0;
  for (const std::string& name : names) {
    const std::string path = joinPath(options_.reply, name);
    if (name.size() < 2 || name.back() != '~' || !platform::isRegularEntry(path)) continue;
    if (platform::removeFile(path)) ++removed;
  }
  return removed;
}

SaveDue MailCore::readStatusDue() const {
  const bool packetOrFile = kind() == ServiceKind::Packet || kind() == ServiceKind::File;
  if (!homeWritable_ || !packetOrFile || unsaved_.statusChanges() == 0 || !keepsLastread())
    return {};
  if (options_.saveLastreadPointers) return {SaveDue::Kind::Unasked};
  return {SaveDue::Kind::Ask, kSaveStatusQuestion};
}

Status MailCore::leaveReadStatus(bool save) {
  // Another reader holds the home: its packets and statistics stay as they are.
  if (!homeWritable_) return Status::OK();
  Status saved = Status::OK();
  if (readStatusDue().kind == SaveDue::Kind::Nothing) {
    recordPacketStats();
  } else if (save) {
    // A save that failed leaves the status as it was in the packet.
    keptAside_ = false;
    saved = saveLastread();
    if (saved.ok() || keptAside_) recordPacketStats();
  }
  unsaved_.statusSettled();
  return saved;
}

SaveDue MailCore::repliesDue() const {
  if (unsaved_.replyChanges() == 0 || !areas_) return {};
  if (!areas_->allRepliesHaveArea()) return {SaveDue::Kind::Discard, kUnknownAreaQuestion};
  if (options_.saveReplies && !replySaveFailed_) return {SaveDue::Kind::Unasked};
  return {SaveDue::Kind::Ask, kSaveRepliesQuestion};
}

Status MailCore::saveRepliesOnLeaving() {
  if (!areas_) return Status::OK();
  const Status saved = areas_->makeReplyPacket();
  if (!saved.ok()) replySaveFailed_ = true;  // ask next time
  return saved;
}

void MailCore::discardReplies() { unsaved_.repliesSaved(); }

SaveDue MailCore::saveRepliesNowDue() const {
  if (!areas_ || !drivers_ || !drivers_->hasReplyDriver()) return {};
  if (!areas_->allRepliesHaveArea()) return {SaveDue::Kind::Refused, kUnknownAreaRefusal};
  if (areas_->letterCount(0) == 0) return {};  // the reply area
  return {SaveDue::Kind::Ask, kOverwriteQuestion};
}

Status MailCore::saveRepliesNow() {
  if (!areas_) return Status::OK();
  const Status saved = areas_->makeReplyPacket();
  // The path and the system's reason, when the reply driver knows them.
  return saved.ok() ? saved : Status::IOError("Unable to save replies!", saved.file());
}

StatsFile& MailCore::stats() {
  if (!stats_) stats_ = std::make_unique<StatsFile>(*this);
  return *stats_;
}

void MailCore::recordPacketStats() {
  if (session_.kind != ServiceKind::Packet || !areas_) return;
  int total = 0, unread = 0;
  for (int i = 0; i < areas_->count(); ++i) {
    if (areas_->isReplyArea(i) || areas_->isPersonalArea(i)) continue;
    total += areas_->letterCount(i);
    unread += areas_->unreadCount(i);
  }
  stats().update(session_.packetName, StatsFile::keyOf(packetTime_), total, unread);
}

void MailCore::saveStats() { stats_.reset(); }

DriverContext MailCore::driverContext(int firstArea) {
  return DriverContext{listing_.get(), options_,  session_,      *unpacker_,
                       *this,          firstArea, READING_DRIVER};
}

int MailCore::areaNamed(const std::string& name) const {
  if (!areas_) return 0;
  for (int i = 0; i < areas_->count(); ++i)
    if (sameNoCase(areas_->name(i), name)) return i;
  return 0;
}

}  // namespace orv
