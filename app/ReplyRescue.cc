// Orvandel - app/ReplyRescue.cc

#include "app/ReplyRescue.h"

#include <cstdio>
#include <set>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "core/NetAddress.h"
#include "drivers/DriverSet.h"
#include "drivers/ReplyDriver.h"
#include "letters/LetterFile.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/AtomicFile.h"
#include "platform/Entries.h"
#include "platform/Files.h"

namespace orv {

namespace {

const char kListName[] = "replies.lst";

std::string listPath(const Options& options) {
  return joinPath(rescueFolderOf(options), kListName);
}

std::string addressText(const NetAddress& address) {
  if (auto ftn = address.format(false)) return *ftn;
  if (auto text = address.format(true)) return *text;
  return std::string();
}

// Writes the list (or removes it when it is empty); false with the system's
// reason in *reason.
bool storeList(const Options& options, const std::vector<RescuedReply>& replies,
               std::string* reason) {
  if (replies.empty()) {
    platform::FileStatus st;
    return !platform::statFile(listPath(options), &st) ||
           platform::removeFile(listPath(options), reason);
  }
  return platform::replaceFile(listPath(options), formatRescueList(replies), reason);
}

}  // namespace

std::string rescueFolderOf(const Options& options) { return joinPath(options.orvnd, "rescued"); }

std::vector<RescuedReply> rescuedReplies(const Options& options) {
  std::string text;
  if (!readWholeFile(listPath(options), &text)) return {};
  return parseRescueList(text);
}

RescueOutcome rescueReplies(MailCore& core) {
  RescueOutcome outcome;
  AreaSet* areas = core.areas();
  DriverSet* drivers = core.drivers();
  // Only what the core counts as unsaved is rescued.
  if (!areas || !drivers || !drivers->replyDriver() || core.unsaved().replyChanges() == 0)
    return outcome;
  ReplyDriver& reply = *drivers->replyDriver();
  const Options& options = core.options();
  const std::string packet = reply.replyPacketName();

  if (!core.homeWritable()) {
    outcome.why = MailCore::kSharedHomeNotice;
  } else if (!areas->allRepliesHaveArea()) {
    outcome.why = "a reply is meant for no area of the packet";
  } else if (const Status saved = areas->makeReplyPacket(); saved.ok()) {
    outcome.kind = RescueOutcome::Saved;
    outcome.where = reply.savedIn(options.reply);
    return outcome;
  } else {
    outcome.why = saved.file();
  }

  // Into the rescue folder, beside what an earlier session left there.
  const std::string folder = rescueFolderOf(options);
  std::string reason;
  if (!platform::isDirectory(folder) && !platform::makePrivateDirectory(folder, &reason)) {
    outcome.kind = RescueOutcome::Failed;
    outcome.where = folder + ": " + reason;
    return outcome;
  }
  std::vector<RescuedReply> list = rescuedReplies(options);
  std::set<std::string> taken;
  for (const RescuedReply& r : list) taken.insert(r.textFile);
  int serial = 1;
  LetterSet replies(core, 0, LetterSet::MODE_PERSONAL | LetterSet::MODE_REPLY);
  for (int i = 0; i < replies.count(); ++i) {
    const LetterInfo& letter = replies.info(i);
    RescuedReply r;
    r.replyPacket = packet;
    const int area = letter.globalArea();
    if (area > 0 && area < areas->count()) {
      r.areaNumber = areas->info(area).number();
      r.areaName = areas->name(area);
    }
    r.from = letter.from();
    r.to = letter.to();
    r.subject = letter.subject();
    r.replyTo = letter.replyTo();
    r.attributes = letter.attributes();
    r.address = addressText(letter.netAddress());
    r.coding = letter.coding();
    for (;; ++serial) {
      char name[16];
      std::snprintf(name, sizeof name, "R%04d.txt", serial);
      platform::FileStatus st;
      if (!taken.count(name) && !platform::statFile(joinPath(folder, name), &st)) {
        r.textFile = name;
        break;
      }
    }
    taken.insert(r.textFile);
    const std::string text = areas->replyFile(letter.number());
    if (copyFile(text, joinPath(folder, r.textFile), &reason) != 0) {
      outcome.kind = RescueOutcome::Failed;
      outcome.where = joinPath(folder, r.textFile) + ": " + reason;
      return outcome;
    }
    list.push_back(r);
  }
  if (replies.count() == 0) return outcome;  // nothing of this session to keep
  if (!storeList(options, list, &reason)) {
    outcome.kind = RescueOutcome::Failed;
    outcome.where = listPath(options) + ": " + reason;
    return outcome;
  }
  outcome.kind = RescueOutcome::Kept;
  outcome.where = folder;
  return outcome;
}

int addRescuedReplies(MailCore& core) {
  AreaSet* areas = core.areas();
  DriverSet* drivers = core.drivers();
  if (!areas || !drivers || !drivers->replyDriver() || !core.homeWritable()) return 0;
  const Options& options = core.options();
  const std::string packet = drivers->replyDriver()->replyPacketName();
  const std::string folder = rescueFolderOf(options);
  std::vector<RescuedReply> kept;
  std::vector<std::string> used;
  int added = 0;
  for (const RescuedReply& r : rescuedReplies(options)) {
    if (!sameNoCase(r.replyPacket, packet)) {
      kept.push_back(r);
      continue;
    }
    // The area of the same name, else of the same number.
    int area = -1;
    for (int i = 1; i < areas->count() && area < 0; ++i)
      if (!r.areaName.empty() && sameNoCase(areas->name(i), r.areaName)) area = i;
    for (int i = 1; i < areas->count() && area < 0; ++i)
      if (!r.areaNumber.empty() && areas->info(i).number() == r.areaNumber) area = i;
    const std::string text = joinPath(folder, r.textFile);
    if (area < 0 || (areas->info(area).flags() & (AREA_REPLY | AREA_PERSONAL)) ||
        !platform::isRegularEntry(text)) {
      kept.push_back(r);
      continue;
    }
    const std::string path = newReplyFile(options.work, areas->info(area).number());
    if (path.empty() || copyFile(text, path) != 0) {
      platform::removeFile(path);
      kept.push_back(r);
      continue;
    }
    NetAddress address;
    if (!r.address.empty()) address.parse(r.address);
    areas->addReply(PendingLetter{area, r.from, r.to, r.subject, r.replyTo, r.attributes,
                                  !r.address.empty(), address, path, r.coding},
                    fileSize(path));
    used.push_back(text);
    ++added;
  }
  // The list first: a reply never stays listed without its text.
  if (added > 0 && storeList(options, kept, nullptr)) {
    for (const std::string& text : used) platform::removeFile(text);
    if (kept.empty()) platform::removeDirectory(folder);  // when nothing else is there
  }
  return added;
}

}  // namespace orv
