// Orvandel - drivers/DriverTools.cc

#include "drivers/DriverTools.h"

#include <cstdio>

#include "config/Options.h"
#include "core/AreaInfo.h"
#include "core/FileUtil.h"
#include "core/MailFlags.h"
#include "core/SafeName.h"
#include "core/Session.h"
#include "drivers/DirListing.h"
#include "drivers/MailDriver.h"
#include "drivers/Unpacker.h"
#include "platform/AtomicFile.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "status/CharsetHints.h"

namespace orv {

// Gives a driver its common file work: loading and saving letter status, wording errors, fetching
// and storing reply packets, and splitting address text. A reply packet is unpacked from the reply
// directory into the upwork directory, and on saving it is packed again from there. The two halves
// share unreadablePacket_: when unpacking fails, the later save refuses to touch the packet that
// is there.
DriverTools::DriverTools(const DriverContext& context, MailDriver& driver)
    : context_(context), driver_(driver) {}

// The file is a bare run of little-endian 16-bit words, area by area, without counts or a header,
// so the table must already have its final shape. With firstArea 1 and areas of 3 and 2 letters,
// bytes 0 to 5 fill table[1] and bytes 6 to 9 table[2]. When no file can be opened, the driver
// sets the starting status itself.
void DriverTools::readStatusFile(StatusTable& table, int firstArea) {
  DirListing* listing = context_.listing;
  platform::FilePtr in = listing ? listing->openFound(".xti", "rb") : nullptr;
  if (!in) {
    driver_.initLetterStatus(table);
    return;
  }
  for (size_t a = firstArea > 0 ? static_cast<size_t>(firstArea) : 0; a < table.size(); ++a) {
    for (uint32_t& word : table[a]) {
      unsigned char b[2];
      if (std::fread(b, 1, 2, in.get()) != 2) return;  // a short file leaves the rest 0
      word = readLE16(b);
    }
  }
}

// Must walk the table in the same order and from the same firstArea as readStatusFile, or words
// land on other letters. Each letter gets two bytes, so only 16 bits of its word are kept.
StatusSave DriverTools::writeStatusFile(const StatusTable& table, int firstArea,
                                        const std::string& baseName) {
  // The base name is cut to eight characters first: LONGPACKET becomes LONGPACK.xti before
  // safeFileName sees it. Reading searches by the ending alone, so it does not depend on this
  // name.
  std::string name = safeFileName(baseName.substr(0, 8) + ".xti");
  DirListing* listing = context_.listing;
  std::string path = listing ? joinPath(listing->directory(), name) : name;
  std::string content;
  for (size_t a = firstArea > 0 ? static_cast<size_t>(firstArea) : 0; a < table.size(); ++a) {
    for (uint32_t word : table[a]) {
      unsigned char b[2];
      writeLE16(b, word);
      content.append(reinterpret_cast<const char*>(b), 2);
    }
  }
  // The old status file stays whole until the new one is complete.
  std::string reason;
  if (!platform::replaceFile(path, content, &reason))
    return {Status::IOError("Could not write the status file", path + ": " + reason), ""};
  return {Status::OK(), name};
}

// Names the packet in the error, or the listed directory when the session has no packet name.
Status DriverTools::damaged(const std::string& text) const {
  std::string name = context_.session.packetName;
  if (name.empty() && context_.listing) name = context_.listing->directory();
  return Status::Corruption(text, name);
}

Status DriverTools::damagedReply(const std::string& text, const std::string& replyFile) const {
  return Status::Corruption(text, joinPath(context_.options.reply, replyFile));
}

std::unique_ptr<AreaInfo> DriverTools::replyAreaInfo(const char* kindName, int letterCount) {
  return std::make_unique<AreaInfo>(context_.driver, 0, "REPLY", "REPLIES",
                                    "Letters written by you", kindName, AREA_REPLY | AREA_ACTIVE,
                                    letterCount, 0, 0, 0);
}

// Null covers several cases: no directories set, no packet, one that cannot be used, or one that
// fails to unpack. Only the last sets unreadablePacket_. On success the returned listing is of
// upwork, not of the reply directory.
std::unique_ptr<DirListing> DriverTools::bringReplyPacket(const std::string& replyFile) {
  const std::string& replyDir = context_.options.reply;
  const std::string& upwork = context_.options.upwork;
  if (replyDir.empty() || upwork.empty()) return nullptr;
  std::string wanted = safeFileName(replyFile);
  auto found = platform::findNameNoCase(replyDir, wanted);
  if (!found) {
    // A save that was cut short (by an older rename-first save, or by
    // hand) may have left only the backup: it is the last good packet.
    auto backup = platform::findNameNoCase(replyDir, backupName(wanted));
    // The backup must be a regular file and is renamed to the packet's own name, so from here on
    // it is handled like any packet found.
    if (!backup || !platform::isRegularEntry(joinPath(replyDir, *backup)) ||
        !platform::renameFile(joinPath(replyDir, *backup), joinPath(replyDir, wanted)))
      return nullptr;
    context_.session.notices.push_back("Reply packet " + wanted + " restored from its backup.");
    found = wanted;
  }
  std::string path = joinPath(replyDir, *found);
  platform::FileStatus st;
  if (!platform::statFile(path, &st) || !st.isRegular || !platform::canReadWrite(path))
    return nullptr;
  if (!context_.unpacker.unpack(path, upwork, false).ok()) {
    unreadablePacket_ = true;
    return nullptr;
  }
  return std::make_unique<DirListing>(upwork);
}

// Changes only the last character, keeping the length: HOME.REP gives HOME.RE$. An empty name
// stays empty.
std::string DriverTools::backupName(const std::string& replyFile) {
  std::string name = replyFile;
  if (!name.empty()) name.back() = '$';
  return name;
}

// HOME.REP gives HOME.RE~. A name already ending in ~ gets # instead, so the partial file can
// never be the packet itself.
std::string DriverTools::partialName(const std::string& replyFile) {
  std::string name = replyFile;
  if (!name.empty()) name.back() = name.back() == '~' ? '#' : '~';
  return name;
}

// The callback writes the reply files into upwork, the archiver packs them into a partial file
// beside the packet, and a rename puts that in the packet's place. The old packet therefore stays
// whole until the new one is complete. Both names lie in the reply directory, so the rename does
// not have to cross file systems.
Status DriverTools::storeReplyPacket(const std::string& replyFile, bool noReplies,
                                     const std::function<bool(std::string*)>& writeFiles) {
  const char* kFailed = "Unable to save new replies!";
  const std::string replyDir = context_.options.reply, upwork = context_.options.upwork;
  if (replyDir.empty() || upwork.empty()) return Status::IOError(kFailed);
  // A packet saved under another letter case is this packet and keeps its name.
  const std::string wanted = safeFileName(replyFile);
  const std::string name = platform::findNameNoCase(replyDir, wanted).value_or(wanted);
  const std::string packet = joinPath(replyDir, name);
  const bool exists = platform::isRegularEntry(packet) && platform::canReadWrite(packet);
  // What went wrong, with the path and the system's reason, for the screens.
  auto failed = [kFailed](const std::string& path, const std::string& reason) {
    return Status::IOError(kFailed, path + ": " + reason);
  };
  std::string reason;
  // A packet that is there but could not be unpacked holds replies this run
  // never saw: it is not replaced or deleted.
  if (unreadablePacket_ && exists) return failed(packet, "it could not be unpacked and is kept");
  // Having no replies is stored as having no packet, so one that is already absent counts as
  // success.
  if (noReplies) {
    if (!exists || platform::removeFile(packet, &reason)) return Status::OK();
    return failed(packet, reason);
  }

  if (!platform::isDirectory(upwork, &reason)) return failed(upwork, reason);
  const std::string partialFile = partialName(name);
  const std::string partial = joinPath(replyDir, partialFile);
  platform::removeEntry(partial);  // left by a run that ended while saving

  Status saved = Status::OK();
  if (!writeFiles(&reason)) {
    saved = failed(upwork, reason.empty() ? platform::ioErrorText() : reason);
  } else {
    const Unpacker::Packed packed =
        context_.unpacker.addToPacket(replyDir, partialFile, upwork, "*.*");
    // A good status is not enough; the file must be there too. This check relies on the removal
    // above, since a leftover partial would otherwise pass for the new packet.
    if (!packed.status.ok() || !platform::isRegularEntry(partial)) {
      // The archiver says no more than its status; the directory says why.
      if (!platform::canWriteIn(replyDir, &reason))
        saved = failed(replyDir, reason);
      else if (std::optional<long long> space = platform::freeSpace(replyDir); space && *space == 0)
        saved = failed(replyDir, platform::noSpaceText());
      else
        saved = failed(
            packet, packed.status.ok() ? "the archiver failed (status 0)" : packed.status.text());
    } else if (!platform::renameFile(partial, packet, &reason)) {
      saved = failed(packet, reason);
    }
  }
  // Whatever a failed attempt left is no packet; the previous one is untouched.
  if (!saved.ok()) platform::removeEntry(partial);
  // Runs after success and failure alike, so the unpacked files do not linger into the next use of
  // upwork.
  clearDirectory(upwork);
  return saved;
}

std::string DriverTools::dateText(std::time_t t) {
  struct tm local;
  char buf[64];
  if (!localtime_r(&t, &local)) return std::string();
  // If the text does not fit, strftime returns 0 and the result is empty. The month name follows
  // the locale.
  size_t n = std::strftime(buf, sizeof buf, "%d %b %y  %H:%M:%S", &local);
  return std::string(buf, n);
}

bool DriverTools::hasLatin1Hint(std::string_view text, char prefix) const {
  // The orv:: qualifier is needed here and in the next two methods: without it the name would find
  // the member, which would call itself.
  return orv::hasLatin1Hint(text, prefix);
}

bool DriverTools::mimeCharset(std::string_view line, bool& latin1) const {
  return orv::mimeCharset(line, latin1);
}

std::optional<std::size_t> DriverTools::originAddress(std::string_view text) const {
  return orv::originAddress(text);
}

// Tries the round bracket form first, then the angle bracket form, then plain text. The name is a
// view into text, so text must outlive the result.
DriverTools::AddressParts DriverTools::splitAddress(std::string_view text) {
  AddressParts out;
  // Drops the one character before the bracket, taken to be a space: in user@host (Some Name) the
  // bracket is at 10, so the first 9 characters remain. A bracket at 0 gives an empty part.
  auto before = [&text](size_t k) { return text.substr(0, k > 0 ? k - 1 : 0); };
  auto between = [&text](size_t open, char close) {
    size_t end = text.find(close, open + 1);
    // Without a closing bracket the part runs to the end of the text.
    return text.substr(open + 1,
                       end == std::string_view::npos ? std::string_view::npos : end - open - 1);
  };
  size_t k = text.find('(');
  if (k != std::string_view::npos) {
    out.name = between(k, ')');
    out.address = before(k);
  } else if ((k = text.find('<')) != std::string_view::npos) {
    out.address = between(k, '>');
    out.name = before(k);
    // For "Some Name" <user@host> the quotes are stripped from the name; a closing quote goes only
    // when there was an opening one.
    if (!out.name.empty() && out.name.front() == '"') {
      out.name.remove_prefix(1);
      if (!out.name.empty() && out.name.back() == '"') out.name.remove_suffix(1);
    }
  } else if (text.find('@') != std::string_view::npos) {
    out.address = text;
  } else {
    out.name = text;
  }
  return out;
}

}  // namespace orv
