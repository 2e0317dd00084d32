// Orvandel - mail/LetterSet.cc

#include "mail/LetterSet.h"

#include <algorithm>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "drivers/DriverSet.h"
#include "drivers/MailDriver.h"
#include "mail/MailCore.h"
#include "status/StatusStore.h"

namespace orv {

namespace {

// Byte-wise comparison with A-Z taken as a-z.
int compareNoCase(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = static_cast<unsigned char>(a[i]);
    int y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
    if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

const std::string kNoText;
const NetAddress kNoAddress;

}  // namespace

LetterSet::LetterSet(MailCore& core, int area, int mode)
    : core_(core), options_(core.options()), globalArea_(area), mode_(mode) {
  DriverSet& drivers = *core_.drivers();
  driver_ = drivers.driverForArea(area);
  localArea_ = area - drivers.firstAreaOf(driver_);
  statusStore_ = drivers.statusStoreOf(driver_);
  load();
}

LetterSet::~LetterSet() { unload(); }

StatusStore* LetterSet::storeOf(const LetterInfo& letter) const {
  DriverSet* drivers = core_.drivers();
  return drivers ? drivers->statusStoreOf(letter.driver()) : nullptr;
}

bool LetterSet::isPersonal(const LetterInfo& letter) const {
  DriverSet* drivers = core_.drivers();
  if (drivers && drivers->marksPersonal()) {
    StatusStore* store = storeOf(letter);
    return store && (store->getStatus(letter.area(), letter.index()) & STATUS_PERSONAL) != 0;
  }
  const Session& session = core_.session();
  return sameNoCase(letter.to(), session.loginName) || sameNoCase(letter.to(), session.aliasName);
}

void LetterSet::load() {
  driver_->selectArea(localArea_);
  int n = driver_->getLetterCount();
  current_ = 0;
  driver_->rewindLetters();
  shown_.letter = -1;
  letters_.reserve(static_cast<size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) {
    std::unique_ptr<LetterInfo> letter = driver_->getNextLetter();
    if (!letter) break;
    letter->moveTextsInto(texts_);
    letters_.push_back(std::move(*letter));
  }
  letters_.shrink_to_fit();
  shortList_ = !options_.longLetterList;
  rebuild(false);
}

void LetterSet::unload() {
  letters_.clear();
  letters_.shrink_to_fit();
  texts_.clear();
  visible_.clear();
  shown_.letter = -1;
}

void LetterSet::reload() {
  unload();
  load();
}

void LetterSet::select(int i) {
  if (i >= 0 && i < count()) current_ = i;
}

int LetterSet::selectVisible(int k) {
  if (k < 0 || k >= visibleCount()) return 0;
  current_ = visible_[static_cast<size_t>(k)];
  return current_;
}

int LetterSet::visibleLetter(int k) const {
  return k >= 0 && k < visibleCount() ? visible_[static_cast<size_t>(k)] : -1;
}

int LetterSet::visiblePosition() const {
  int k = 0;
  while (k < visibleCount() && visible_[static_cast<size_t>(k)] < current_) ++k;
  return k;
}

void LetterSet::rebuild(bool toggle) {
  visible_.clear();
  if (!toggle) shortList_ = !shortList_;
  while (count() > 0 && visible_.empty()) {
    shortList_ = !shortList_;
    for (int i = 0; i < count(); ++i) {
      const LetterInfo& letter = letters_[static_cast<size_t>(i)];
      StatusStore* store = storeOf(letter);
      bool read = store && store->isRead(letter.area(), letter.index());
      if (!shortList_ || !read) visible_.push_back(i);
    }
  }
}

void LetterSet::sort(bool byNumber) {
  if (count() == 0 || (mode_ & (MODE_PERSONAL | MODE_REPLY))) return;
  // Sorted through small keys that hold the first bytes of the folded
  // subject, so that most comparisons of a large area do not have to visit
  // the records. Ties go to the driver order, so the result is that of a
  // stable sort by subject.
  struct Key {
    uint64_t prefix;
    int index;
    int from;  // position in letters_
  };
  std::vector<Key> keys(letters_.size());
  for (size_t i = 0; i < letters_.size(); ++i) {
    const LetterInfo& letter = letters_[i];
    uint64_t prefix = 0;
    if (!byNumber) {
      const std::string_view subject = letter.subject();
      for (size_t k = 0; k < 8; ++k) {
        unsigned c = k < subject.size() ? static_cast<unsigned char>(subject[k]) : 0u;
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        prefix = (prefix << 8) | c;
      }
    }
    keys[i] = {prefix, letter.index(), static_cast<int>(i)};
  }
  std::sort(keys.begin(), keys.end(), [this, byNumber](const Key& a, const Key& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    if (!byNumber) {
      int c = compareNoCase(letters_[static_cast<size_t>(a.from)].subject(),
                            letters_[static_cast<size_t>(b.from)].subject());
      if (c != 0) return c < 0;
    }
    if (a.index != b.index) return a.index < b.index;
    return a.from < b.from;
  });
  std::vector<LetterInfo> sorted;
  sorted.reserve(letters_.size());
  for (size_t k = 0; k < keys.size(); ++k)
    sorted.push_back(std::move(letters_[static_cast<size_t>(keys[k].from)]));
  letters_ = std::move(sorted);
  shown_.letter = -1;
  rebuild(false);
}

const LetterSet::Shown& LetterSet::shown() const {
  if (shown_.letter != current_) {
    const LetterInfo& letter = currentInfo();
    shown_.from = letter.from();
    shown_.to = letter.to();
    shown_.subject = letter.subject();
    shown_.date = letter.date();
    shown_.address = letter.netAddress();
    shown_.letter = current_;
  }
  return shown_;
}

const std::string& LetterSet::from() const { return count() ? shown().from : kNoText; }
const std::string& LetterSet::to() const { return count() ? shown().to : kNoText; }
const std::string& LetterSet::subject() const { return count() ? shown().subject : kNoText; }
const std::string& LetterSet::date() const { return count() ? shown().date : kNoText; }
const NetAddress& LetterSet::netAddress() const { return count() ? shown().address : kNoAddress; }

const std::string& LetterSet::body() {
  if (count() == 0) return kNoText;
  LetterInfo& letter = letters_[static_cast<size_t>(current_)];
  // The driver may learn the letter's address or set from its text.
  shown_.letter = -1;
  return letter.driver()->getLetterBody(letter.area(), letter.index(), letter);
}

const std::string& LetterSet::rawBody() {
  if (count() == 0) return kNoText;
  LetterInfo& letter = letters_[static_cast<size_t>(current_)];
  shown_.letter = -1;
  return letter.driver()->getLetterRaw(letter.area(), letter.index(), letter);
}

bool LetterSet::isRead() {
  if (count() == 0) return true;
  const LetterInfo& letter = currentInfo();
  StatusStore* store = storeOf(letter);
  bool read = store && store->isRead(letter.area(), letter.index());
  if ((mode_ & MODE_PERSONAL) && statusStore_) statusStore_->setRead(localArea_, current_, read);
  return read;
}

void LetterSet::markRead() {
  if (count() == 0) return;
  const LetterInfo& letter = currentInfo();
  if (StatusStore* store = storeOf(letter)) store->setRead(letter.area(), letter.index(), true);
  if ((mode_ & MODE_PERSONAL) && statusStore_) statusStore_->setRead(localArea_, current_, true);
}

uint32_t LetterSet::status() {
  if (count() == 0) return 0;
  const LetterInfo& letter = currentInfo();
  StatusStore* store = storeOf(letter);
  uint32_t word = store ? store->getStatus(letter.area(), letter.index()) : 0;
  if ((mode_ & MODE_PERSONAL) && statusStore_) statusStore_->setStatus(localArea_, current_, word);
  return word;
}

void LetterSet::setStatus(uint32_t word) {
  if (count() == 0) return;
  const LetterInfo& letter = currentInfo();
  if (StatusStore* store = storeOf(letter)) store->setStatus(letter.area(), letter.index(), word);
  if ((mode_ & MODE_PERSONAL) && statusStore_) statusStore_->setStatus(localArea_, current_, word);
}

}  // namespace orv
