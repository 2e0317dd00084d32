// Orvandel - core/MailCore.cc

#include "core/MailCore.h"

#include <vector>

#include "config/Config.h"
#include "core/AreaSet.h"
#include "core/FileUtil.h"
#include "core/LetterSet.h"
#include "drivers/DirListing.h"
#include "drivers/DriverSet.h"
#include "drivers/MailDriver.h"
#include "drivers/Unpacker.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "status/StatusStore.h"

// Runs one mail service at a time, read from a packet, a file or folder, a reply collection or the
// demo. Each way of opening drops the old service, sets the unpacker mode and ends in openService,
// which builds the listing, the drivers and the areas in that order. saveLastread works through
// the open drivers and the stored packet name, so it has to come before close, which discards
// both.
MailCore::MailCore(std::unique_ptr<Config> config)
    : config_(std::move(config)), unpacker_(std::make_unique<Unpacker>(*config_)) {
  version_ = versionText(config_->isYes(SLOT_OMIT_SYSTEM), systemName());
}

MailCore::~MailCore() { releaseService(); }

// Takes things down in the reverse of the order they were built: letter records point to their
// driver, so the letters must go before the drivers.
void MailCore::releaseService() {
  notices_.clear();
  letters_.reset();
  areas_.reset();
  drivers_.reset();
  listing_.reset();
}

void MailCore::setLetters(std::unique_ptr<LetterSet> letters) { letters_ = std::move(letters); }

int MailCore::openPacket(const std::string& fileName) {
  releaseService();  // one service at a time
  kind_ = ServiceKind::Packet;
  unpacker_->setMode(UNPACK_ARCHIVE, ARCHIVE_UNKNOWN);
  // Stored for saveLastread, which needs the name to find the packet again.
  config_->set(SLOT_PACKETNAME, fileName);
  std::string path = joinPath(config_->text(SLOT_PACKET), fileName);
  // Remembered so that saveLastread can put the packet's date back after adding to it.
  packetTime_ = fileTime(path);
  if (unpacker_->unpackPacket(path, config_->text(SLOT_DOWNWORK), true) != 0)
    return OPEN_UNPACK_FAILED;
  return openService(config_->text(SLOT_DOWNWORK)) ? OPEN_OK : OPEN_NOT_RECOGNIZED;
}

int MailCore::openFile(const std::string& path, bool isFile) {
  releaseService();  // one service at a time
  // A folder named as a file (a Maildir) may end in '/'.
  std::string file = path;
  while (isFile && file.size() > 1 && file.back() == '/') file.pop_back();
  // With its trailing slash gone, "/mail/box/" gives "/mail"; left on, the split would give
  // "/mail/box", the folder itself instead of its parent.
  std::string directory = isFile ? splitPath(file, false) : path;
  kind_ = ServiceKind::File;
  unpacker_->setMode(UNPACK_PLAIN, ARCHIVE_UNKNOWN);
  return openService(directory) ? 0 : 1;
}

int MailCore::openReply(const std::string& infoName) {
  releaseService();  // one service at a time
  kind_ = ServiceKind::Reply;
  // The previous service is already released here, so a refused name leaves none open.
  if (!unpacker_->isInfoFile(infoName)) return 1;
  unpacker_->setMode(unpacker_->infoMode(infoName), unpacker_->infoArchiveType(infoName));
  long offset = unpacker_->infoOffset(infoName);
  std::optional<std::time_t> time = unpacker_->infoTime(infoName);
  std::string down = config_->text(SLOT_DOWNWORK);
  if (!unpacker_->readCollection(joinPath(config_->text(SLOT_INF), infoName), offset, down))
    return 1;
  std::vector<std::string> names;
  // The files get the time recorded for the collection in place of the time of unpacking. This is
  // a best effort: a failed listing or time change does not stop the opening.
  if (time && platform::listDirectory(down, &names)) {
    for (const std::string& name : names) setFileTime(joinPath(down, name), *time);
  }
  return openService(down) ? 0 : 1;
}

int MailCore::openDemo() {
  releaseService();  // one service at a time
  kind_ = ServiceKind::Demo;
  unpacker_->setMode(UNPACK_PLAIN, ARCHIVE_UNKNOWN);
  std::string down = config_->text(SLOT_DOWNWORK);
  // The work directory may still hold files of an earlier packet, which would otherwise be listed
  // beside demo.pkt.
  clearDirectory(down);
  platform::removeIrregularEntries(down);
  createEmptyFile(down, "demo.pkt");
  return openService(down) ? OPEN_DEMO_OK : OPEN_DEMO_FAILED;
}

bool MailCore::openService(const std::string& directory) {
  // Mail files and message bases are only read, so read access is enough.
  listing_ = std::make_unique<DirListing>(directory, kind_ == ServiceKind::File);
  drivers_ = std::make_unique<DriverSet>(*this);
  // Without a driver the mail is not recognised. The drivers go before the listing, as in
  // releaseService, and the working directory has not been changed yet.
  if (drivers_->driverCount() == 0) {
    drivers_.reset();
    listing_.reset();
    return false;
  }
  platform::changeDirectory(listing_->directory());
  areas_ = std::make_unique<AreaSet>(*this);
  return true;
}

void MailCore::close() {
  kind_ = ServiceKind::None;
  unpacker_->setMode(UNPACK_NONE, ARCHIVE_UNKNOWN);
  // With the name cleared, a later service that is not a packet cannot have its status added to
  // this one.
  config_->set(SLOT_PACKETNAME, nullptr);
  releaseService();
}

bool MailCore::keepsLastread() const {
  return drivers_ && drivers_->readingDriver() && drivers_->readingDriver()->keepsLetterStatus();
}

bool MailCore::saveLastread() {
  if (!drivers_ || !drivers_->readingDriver()) return false;
  StatusStore* store = drivers_->statusStoreOf(drivers_->readingDriver());
  if (!store) return false;
  // The working directory may have changed since openService set it.
  if (listing_) platform::changeDirectory(listing_->directory());
  std::optional<std::string> file = store->save();
  // No value means that saving failed, while an empty name is a success with no file to add to the
  // packet.
  if (!file) return false;
  if (file->empty()) return true;
  // Only a packet of the packet directory has somewhere to go back to; the
  // Demo service and a reopened reply packet keep the status of this run.
  const char* packet = config_->get(SLOT_PACKETNAME);
  if (!packet || !*packet) return true;
  std::string path = unpacker_->addToPacket(config_->text(SLOT_PACKET), packet, *file);
  // A packetTime_ of 0 means the time could not be read, and setting it would date the packet
  // 1970.
  if (packetTime_ != 0) setFileTime(path, packetTime_);
  return unpacker_->lastStatus() == 0;
}
