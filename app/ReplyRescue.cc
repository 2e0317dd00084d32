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
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/OwnFile.h"

namespace orv {

namespace {

// Moves the replies of the open service between its reply area and plain files on disk. Saving
// first tries the normal reply packet; when that is not possible, each reply's text is copied into
// a folder and the headers go into one list file beside the texts. Adding back reads that list,
// picks the entries whose packet name matches the open service's, and hands them to the reply area
// again. Both directions rewrite the list as a whole, and only after the text files have been
// copied.
const char kListName[] = "replies.lst";

std::string listPath(const std::string& folder) { return joinPath(folder, kListName); }

// Tries the two address forms in turn, format(false) first. The empty string means no address, and
// addRescuedReplies() then passes a null address on.
std::string addressText(const NetAddress& address) {
  if (auto ftn = address.format(false)) return *ftn;
  if (auto text = address.format(true)) return *text;
  return std::string();
}

// Reads the list of folder into *out; false when a list is there that was
// not read (nothing may write over it), with the message in *problem.
bool readList(const std::string& folder, std::vector<RescuedReply>* out,
              std::string* problem = nullptr) {
  std::string text;
  const platform::OwnFileCheck check =
      platform::readOwnFile(listPath(folder), kRescueListLimit, &text);
  if (problem) *problem = platform::ownFileMessage(listPath(folder), check);
  *out = parseRescueList(text);
  return !check.refused();
}

// Writes the list of folder (or removes it when it is empty); false with the
// system's reason in *reason.
bool storeList(const std::string& folder, const std::vector<RescuedReply>& replies,
               std::string* reason) {
  if (replies.empty()) {
    platform::FileStatus st;
    return !platform::statFile(listPath(folder), &st) ||
           platform::removeFile(listPath(folder), reason);
  }
  return platform::replaceFile(listPath(folder), formatRescueList(replies), reason);
}

// Makes the folder when it is missing: the home's as a private directory,
// the spare one only as a directory nobody else can have put there.
bool prepareFolder(const std::string& folder, bool spare, std::string* reason) {
  if (spare) return platform::makeOwnDirectory(folder, reason);
  return platform::isDirectory(folder) || platform::makePrivateDirectory(folder, reason);
}

// A reply of the session as the rescue list records it (its text file
// still to be named).
RescuedReply recordOf(AreaSet& areas, const LetterInfo& letter, const std::string& packet) {
  RescuedReply r;
  r.replyPacket = packet;
  const int area = letter.globalArea();
  if (area > 0 && area < areas.count()) {
    r.areaNumber = areas.info(area).number();
    r.areaName = areas.name(area);
  }
  r.from = letter.from();
  r.to = letter.to();
  r.subject = letter.subject();
  r.replyTo = letter.replyTo();
  r.attributes = letter.attributes();
  r.address = addressText(letter.netAddress());
  r.coding = letter.coding();
  return r;
}

// A reply still to be kept: its record and its text in the work directory.
struct Pending {
  RescuedReply record;
  std::string text;
};

// Copies every pending reply it can into folder and writes the folder's
// list with them; those kept leave *pending. Replies whose text is gone are
// moved to *lost. False, with *reason, when the folder took none.
bool keepIn(const std::string& folder, bool spare, std::vector<Pending>* pending,
            std::vector<std::string>* lost, std::string* reason) {
  if (!prepareFolder(folder, spare, reason)) {
    *reason = folder + ": " + *reason;
    return false;
  }
  std::vector<RescuedReply> list;
  std::string problem;
  if (!readList(folder, &list, &problem)) {
    *reason = problem;
    return false;
  }
  std::set<std::string> taken;
  for (const RescuedReply& r : list) taken.insert(r.textFile);
  int serial = 1;
  std::vector<Pending> left;
  std::vector<RescuedReply> added;
  std::vector<Pending> copied;
  for (Pending& p : *pending) {
    // A text that is not there is lost wherever the others go.
    std::string why;
    if (!platform::isRegularEntry(p.text)) {
      platform::FileStatus st;
      platform::statFile(p.text, &st, &why);
      lost->push_back(p.text + ": " + (why.empty() ? "not a regular file" : why));
      continue;
    }
    for (;; ++serial) {
      char name[16];
      std::snprintf(name, sizeof name, "R%04d.txt", serial);
      platform::FileStatus st;
      if (!taken.count(name) && !platform::statFile(joinPath(folder, name), &st)) {
        p.record.textFile = name;
        break;
      }
    }
    taken.insert(p.record.textFile);
    const std::string target = joinPath(folder, p.record.textFile);
    if (copyFile(p.text, target, &why) != 0) {
      platform::removeFile(target);  // no text cut short stays
      *reason = target + ": " + why;
      left.push_back(std::move(p));
      continue;
    }
    added.push_back(p.record);
    copied.push_back(std::move(p));
  }
  if (added.empty()) {
    pending->swap(left);
    return false;
  }
  list.insert(list.end(), added.begin(), added.end());
  std::string why;
  if (!storeList(folder, list, &why)) {
    // Without the list the texts would never be offered: they go on.
    for (Pending& p : copied) {
      platform::removeFile(joinPath(folder, p.record.textFile));
      left.push_back(std::move(p));
    }
    *reason = listPath(folder) + ": " + why;
    pending->swap(left);
    return false;
  }
  pending->swap(left);
  return true;
}

}  // namespace

std::string rescueFolderOf(const Options& options) { return joinPath(options.orvnd, "rescued"); }

std::string spareRescueFolder() {
  // A relative TMPDIR would name another place once the working directory
  // changed: the rescue needs one that stays.
  std::string tmp = platform::temporaryDirectory();
  if (tmp.empty() || tmp[0] != '/') tmp = "/tmp";
  return joinPath(tmp, "orvandel-rescue-" + platform::userName());
}

std::vector<std::string> rescueFolders(const Options& options) {
  std::vector<std::string> folders{rescueFolderOf(options)};
  const std::string spare = spareRescueFolder();
  if (spare != folders.front()) folders.push_back(spare);
  return folders;
}

std::vector<KeptReply> rescuedReplies(const Options& options, std::vector<std::string>* problems) {
  std::vector<KeptReply> kept;
  const std::vector<std::string> folders = rescueFolders(options);
  for (size_t i = 0; i < folders.size(); ++i) {
    const std::string& folder = folders[i];
    std::string reason;
    // The spare folder counts only as a directory of the user's own.
    if (!platform::isDirectory(folder) || (i > 0 && !platform::makeOwnDirectory(folder, &reason)))
      continue;
    std::vector<RescuedReply> list;
    std::string problem;
    readList(folder, &list, &problem);
    if (!problem.empty() && problems) problems->push_back(problem);
    for (RescuedReply& r : list) kept.push_back({std::move(r), folder});
  }
  return kept;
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

  // Into the rescue folders, beside what an earlier session left there.
  std::vector<Pending> pending;
  LetterSet replies(core, 0, LetterSet::MODE_PERSONAL | LetterSet::MODE_REPLY);
  for (int i = 0; i < replies.count(); ++i) {
    const LetterInfo& letter = replies.info(i);
    pending.push_back({recordOf(*areas, letter, packet), areas->replyFile(letter.number())});
  }
  if (pending.empty()) return outcome;  // nothing of this session to keep
  const std::vector<std::string> folders = rescueFolders(options);
  std::string reason;
  for (size_t i = 0; i < folders.size() && !pending.empty(); ++i) {
    if (keepIn(folders[i], i > 0, &pending, &outcome.lost, &reason))
      outcome.where += (outcome.where.empty() ? "" : " and ") + folders[i];
  }
  for (const Pending& p : pending) outcome.lost.push_back(p.text + " (" + reason + ")");
  outcome.kind = outcome.where.empty() ? RescueOutcome::Failed : RescueOutcome::Kept;
  return outcome;
}

int addRescuedReplies(MailCore& core, std::vector<std::string>* problems) {
  AreaSet* areas = core.areas();
  DriverSet* drivers = core.drivers();
  if (!areas || !drivers || !drivers->replyDriver() || !core.homeWritable()) return 0;
  const Options& options = core.options();
  const std::string packet = drivers->replyDriver()->replyPacketName();
  int added = 0;
  const std::vector<std::string> folders = rescueFolders(options);
  for (size_t f = 0; f < folders.size(); ++f) {
    const std::string& folder = folders[f];
    std::string reason;
    if (!platform::isDirectory(folder) || (f > 0 && !platform::makeOwnDirectory(folder, &reason)))
      continue;
    std::vector<RescuedReply> list;
    if (!readList(folder, &list)) continue;  // said when the replies were offered
    std::vector<RescuedReply> kept;
    std::vector<std::string> used;
    bool changed = false;
    for (const RescuedReply& r : list) {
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
      if (area < 0 || (areas->info(area).flags() & (AREA_REPLY | AREA_PERSONAL))) {
        kept.push_back(r);
        continue;
      }
      // A text that is no file, or far too large for a reply, is said once
      // and not offered again; it stays in the folder.
      platform::OwnFileCheck check;
      platform::FilePtr in = platform::openOwnFile(text, kRescuedTextLimit, &check);
      if (!in) {
        if (check.kind == platform::OwnFileCheck::Failed) {
          kept.push_back(r);
        } else {
          if (problems && check.refused())
            problems->push_back(platform::ownFileMessage(text, check));
          changed = true;
        }
        continue;
      }
      in.reset();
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
      changed = true;
    }
    // The list first: a reply never stays listed without its text.
    if (changed && storeList(folder, kept, nullptr)) {
      for (const std::string& text : used) platform::removeFile(text);
      if (kept.empty()) platform::removeDirectory(folder);  // when nothing else is there
    }
  }
  return added;
}

}  // namespace orv
