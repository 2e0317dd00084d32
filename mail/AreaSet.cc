// Orvandel - mail/AreaSet.cc

#include "mail/AreaSet.h"
#include "platform/Files.h"

#include "config/Options.h"
#include "core/LetterInfo.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "drivers/MailDriver.h"
#include "drivers/ReplyDriver.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "status/StatusStore.h"

namespace orv {

// Holds the area records of the open drivers in one numbering and carries out what is done to
// areas and replies. Reply areas come first, so with a reply driver area 0 is the reply area. The
// constructor needs the core's drivers to be open, collects the records and builds visible_, the
// indexes the area list shows. Changes to replies go to the reply driver, are noted in the core's
// unsaved state and then, where the list of replies changed, refresh area 0.
AreaSet::AreaSet(MailCore& core) : core_(core) {
  DriverSet& drivers = *core_.drivers();
  int count = 0;
  if (drivers.hasReplyDriver()) count += drivers.replyDriver()->areaCount();
  count += drivers.readingDriver()->areaCount();
  for (int i = 0; i < count; ++i) {
    const int driver = drivers.driverNumberForArea(i);
    std::unique_ptr<AreaInfo> area =
        drivers.driver(driver)->areaInfo(i - drivers.firstArea(driver));
    // A driver that cannot give the record (it noted why) ends the list
    // there: the areas before it are shown.
    if (!area) break;
    areas_.push_back(std::move(area));
  }
  shortList_ = !core_.options().longAreaList;
  rebuild(false);
}

AreaSet::~AreaSet() = default;

void AreaSet::select(int i) {
  if (i >= 0 && i < count()) current_ = i;
}

// k counts rows of the shown list, while current_ is always an index into all areas.
void AreaSet::selectVisible(int k) {
  if (k >= 0 && k < visibleCount()) current_ = visible_[static_cast<size_t>(k)];
}

// The row of the current area, or of the next shown one when it is hidden; this relies on visible_
// being ascending. With {2, 5, 9} area 5 gives 1, area 6 gives 2, and area 10 gives 3, one past
// the last row.
int AreaSet::visiblePosition() const {
  int k = 0;
  while (k < visibleCount() && visible_[static_cast<size_t>(k)] < current_) ++k;
  return k;
}

// Flips between the short list (active areas) and the long one, or with toggle false refills the
// same one. A short list that comes out empty is replaced by the long one.
void AreaSet::rebuild(bool toggle) {
  visible_.clear();
  // Undone by the flip at the head of the loop, so the first pass keeps the present mode.
  if (!toggle) shortList_ = !shortList_;
  while (count() > 0 && visible_.empty()) {
    shortList_ = !shortList_;
    for (int i = 0; i < count(); ++i)
      if (!shortList_ || (areas_[static_cast<size_t>(i)]->flags() & AREA_ACTIVE))
        visible_.push_back(i);
  }
}

int AreaSet::visibleArea(int k) const {
  return k >= 0 && k < visibleCount() ? visible_[static_cast<size_t>(k)] : -1;
}

// -1 means the current area; any other index outside the list gives a fixed placeholder, so
// callers always get a record. A reference to area 0 ends when refreshReplyArea replaces that
// record.
const AreaInfo& AreaSet::info(int i) const {
  static const AreaInfo kNoArea(READING_DRIVER, -1, "", "", "", "", 0, 0, 0, 0, 0);
  if (i == -1) i = current_;
  if (i < 0 || i >= count()) return kNoArea;
  return *areas_[static_cast<size_t>(i)];
}

bool AreaSet::isPersonalArea(int i) const { return (info(i).flags() & AREA_PERSONAL) != 0; }
bool AreaSet::isReplyArea(int i) const { return (info(i).flags() & AREA_REPLY) != 0; }
bool AreaSet::isAliasArea(int i) const { return (info(i).flags() & AREA_ALIAS) != 0; }
bool AreaSet::isReadOnly(int i) const { return (info(i).flags() & AREA_READONLY) != 0; }
bool AreaSet::isNetmail(int i) const { return (info(i).flags() & AREA_NETMAIL) != 0; }
bool AreaSet::isInternet(int i) const { return (info(i).flags() & AREA_INTERNET) != 0; }

int AreaSet::unreadCount(int i) const {
  const AreaInfo& area = info(i);
  // Covers a record that has no place in a driver, before any driver is asked for its store.
  if (area.localIndex() < 0) return 0;
  StatusStore* store = core_.drivers()->statusStore(area.driver());
  return store ? store->unreadCount(area.localIndex()) : 0;
}

unsigned AreaSet::statusMask(int i) const {
  const AreaInfo& area = info(i);
  if (area.localIndex() < 0) return 0;
  StatusStore* store = core_.drivers()->statusStore(area.driver());
  return store ? store->statusMask() : 0;
}

// Looks for areas flagged as netmail first, and only when there are none for areas that take the
// address in the To field. Returns true with the index when one is found, true with -1 when
// several are, false with -1 when none is. Two netmail areas thus give true and -1, and the second
// pass is not made.
bool AreaSet::findNetmailArea(int& out) const {
  for (bool addressInTo : {false, true}) {
    out = -1;
    int found = 0;
    for (int i = 0; i < count(); ++i) {
      const AreaInfo& a = *areas_[static_cast<size_t>(i)];
      if (addressInTo ? a.addressInTo() : (a.flags() & AREA_NETMAIL) != 0) {
        if (found++ == 0) out = i;
      }
    }
    if (found > 1) out = -1;
    if (found > 0) return true;
  }
  return false;
}

void AreaSet::openLetters(int i) {
  if (i == -1) i = current_;
  if (i < 0 || i >= count()) return;
  // The modes add up: an area that is both a reply and a personal area opens with both bits.
  int mode = 0;
  if (isReplyArea(i)) mode |= LetterSet::MODE_REPLY;
  if (isPersonalArea(i)) mode |= LetterSet::MODE_PERSONAL;
  core_.setLetters(std::make_unique<LetterSet>(core_, i, mode));
}

void AreaSet::addReply(const PendingLetter& letter, long textLength) {
  ReplyDriver* reply = core_.drivers()->replyDriver();
  if (!reply) return;
  const int area = letter.target;
  LetterFields fields;
  fields.driver = REPLY_DRIVER;
  fields.area = area;
  fields.replyTo = letter.replyTo;
  // The area's rule on private letters holds whatever the caller asked for.
  fields.attributes = letter.attributes;
  if (area >= 0 && area < count())
    fields.attributes = attributesForArea(info(area).flags(), letter.attributes);
  fields.coding = letter.coding;
  fields.from = letter.from;
  fields.to = letter.to;
  fields.subject = letter.subject;
  // Points into letter, so fields must not be used after letter is gone.
  fields.address = letter.netmail ? &letter.address : nullptr;
  // A target outside the list falls back to the current area's record, though fields.area keeps
  // the target as given.
  reply->addReply(LetterInfo(fields), info(area >= 0 && area < count() ? area : current_),
                  letter.path, textLength);
  core_.unsaved().replyChanged();
  // Comes after the driver has the reply, since it asks the driver for the new record.
  refreshReplyArea();
}

TextCoding AreaSet::replyCoding(int area) const {
  ReplyDriver* reply = core_.drivers() ? core_.drivers()->replyDriver() : nullptr;
  return reply ? reply->replyCoding(area) : TextCoding::Cp437;
}

void AreaSet::killReply(int n) {
  ReplyDriver* reply = core_.drivers()->replyDriver();
  if (!reply) return;
  reply->killReply(n);
  core_.unsaved().replyChanged();
  refreshReplyArea();
}

std::string AreaSet::replyFile(int n) {
  ReplyDriver* reply = core_.drivers()->replyDriver();
  return reply ? reply->getReplyFile(n, -1) : std::string();
}

// Hands the driver the new length in any case, but marks the replies unsaved only when the text
// changed.
void AreaSet::replyTextEdited(int n, long textLength, bool changed) {
  ReplyDriver* reply = core_.drivers()->replyDriver();
  if (!reply) return;
  reply->getReplyFile(n, textLength);
  if (changed) core_.unsaved().replyChanged();
}

Status AreaSet::makeReplyPacket() {
  ReplyDriver* reply = core_.drivers()->replyDriver();
  if (!reply) return Status::IOError("Unable to save new replies!");
  // A reply whose text is gone would make the packing fail without a name:
  // the missing file is named, at the end, which a message box too narrow
  // for the whole path keeps.
  LetterSet replies(core_, 0, LetterSet::MODE_PERSONAL | LetterSet::MODE_REPLY);
  // Runs before the packing starts, so a missing text stops the save with nothing packed. Replies
  // for which the driver names no file are passed over.
  for (int i = 0; i < replies.count(); ++i) {
    const std::string text = replyFile(replies.info(i).number());
    std::string reason;
    platform::FileStatus st;
    if (!text.empty() && !platform::statFile(text, &st, &reason))
      return Status::IOError("Unable to save new replies!", reason + ": " + text);
  }
  Status made = reply->makeReplyPacket();
  // Only a packet that was made clears the mark; after a failure the replies still count as
  // unsaved.
  if (made.ok()) core_.unsaved().repliesSaved();
  return made;
}

void AreaSet::refreshReplyArea() {
  ReplyDriver* reply = core_.drivers()->replyDriver();
  if (!reply || areas_.empty()) return;
  areas_[0] = reply->areaInfo(0);
  if (LetterSet* letters = core_.letters()) {
    // An open letter list of area 0 would otherwise show the old replies; lists of other areas are
    // left alone.
    if (current_ == 0 && letters->area() == 0) letters->reload();
  }
}

bool AreaSet::allRepliesHaveArea() {
  if (!core_.drivers()->hasReplyDriver()) return true;
  LetterSet replies(core_, 0, LetterSet::MODE_PERSONAL | LetterSet::MODE_REPLY);
  // Area 0 is the reply area itself, so a reply that gives it as its area has no target of its
  // own.
  for (int i = 0; i < replies.count(); ++i)
    if (replies.info(i).globalArea() == 0) return false;
  return true;
}

void AreaSet::syncPersonalStatus() {
  for (int i = 0; i < count(); ++i) {
    if (!(areas_[static_cast<size_t>(i)]->flags() & AREA_PERSONAL)) continue;
    // A temporary set, so the letter list the user has open is not replaced. The status returned
    // for each letter is dropped; only the calls matter.
    LetterSet personal(core_, i, LetterSet::MODE_PERSONAL);
    for (int k = 0; k < personal.count(); ++k) personal.status(k);
  }
}

}  // namespace orv
