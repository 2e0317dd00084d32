// Orvandel - mail/LetterSet.cc

#include "mail/LetterSet.h"

#include <algorithm>
#include <climits>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "core/LetterDate.h"
#include "drivers/DriverSet.h"
#include "drivers/MailDriver.h"
#include "mail/LetterThreads.h"
#include "mail/MailCore.h"
#include "platform/Memory.h"
#include "status/StatusStore.h"

namespace orv {

namespace {

// The text getters return references, so an empty set needs objects that outlive the call.
const std::string kNoText;
const NetAddress kNoAddress;

}  // namespace

// Turns the global area into a driver and that driver's own area number, then loads. With a driver
// whose first area is 5, global area 7 becomes local area 2. The core must already have its driver
// set, as it is dereferenced without a test.
LetterSet::LetterSet(MailCore& core, int area, int mode)
    : core_(core), options_(core.options()), globalArea_(area), mode_(mode) {
  DriverSet& drivers = *core_.drivers();
  const int driver = drivers.driverNumberForArea(area);
  driver_ = drivers.driver(driver);
  localArea_ = area - drivers.firstArea(driver);
  statusStore_ = drivers.statusStore(driver);
  load();
}

LetterSet::~LetterSet() { unload(); }

// Goes by the letter's own driver, not by statusStore_, which belongs to the set's area. Null
// without a driver set, so callers test the result.
StatusStore* LetterSet::storeOf(const LetterInfo& letter) const {
  DriverSet* drivers = core_.drivers();
  return drivers ? drivers->statusStore(letter.driver()) : nullptr;
}

MailDriver& LetterSet::driverOf(const LetterInfo& letter) const {
  // Letters of one set come from the set's driver.
  MailDriver* driver = core_.drivers() ? core_.drivers()->driver(letter.driver()) : nullptr;
  return driver ? *driver : *driver_;
}

bool LetterSet::isPersonal(int i) const {
  const int at = position(i);
  return at >= 0 && addressedToUser(letters_[static_cast<size_t>(at)]);
}

// Where the formats mark personal letters, the names are not compared at all, and a letter without
// a store counts as not personal.
bool LetterSet::addressedToUser(const LetterInfo& letter) const {
  DriverSet* drivers = core_.drivers();
  if (drivers && drivers->marksPersonal()) {
    StatusStore* store = storeOf(letter);
    return store && (store->getStatus(letter.area(), letter.index()) & STATUS_PERSONAL) != 0;
  }
  const Session& session = core_.session();
  return sameNoCase(letter.to(), session.loginName) || sameNoCase(letter.to(), session.aliasName);
}

void LetterSet::load() {
  readLetters();
  // The driver's reading left freed pieces behind in the heap.
  platform::returnFreeMemory();
}

void LetterSet::readLetters() {
  int n = driver_->letterCount(localArea_);
  current_ = 0;
  shown_.letter = -1;
  // The driver's count only sizes the table; the loop below decides how many letters there are.
  letters_.reserve(static_cast<size_t>(n > 0 ? n : 0));
  std::unique_ptr<LetterIterator> list = driver_->letters(localArea_);
  // A letter the driver could not read ends the list there (it noted why).
  while (std::optional<LetterInfo> letter = list->next()) {
    letter->moveTextsInto(texts_);
    letters_.push_back(std::move(*letter));
  }
  // Fewer letters than announced, or growth past the reserve, would leave spare room for as long
  // as the set lives.
  letters_.shrink_to_fit();
  shortList_ = !options_.longLetterList;
  order_ = Order::Number;
  // The letters stand as the driver handed them over. Keeping this false makes even sort(Number)
  // order them by index() once instead of taking that for granted.
  sorted_ = false;
  depth_.clear();
  rebuild(false);
}

// The records go before the pool that holds their texts. body_ is left alone, as it keeps its own
// text.
void LetterSet::unload() {
  letters_.clear();
  letters_.shrink_to_fit();
  texts_.clear();
  visible_.clear();
  shown_.letter = -1;
}

// The sort order and the current letter are lost: the set is back in driver order at position 0,
// and a caller that wants another order sorts again.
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

// Relies on visible_ holding ascending positions, as rebuild fills it. With 1, 4, 6 visible and 5
// current the answer is 2; when all visible letters lie before the current one it is visibleCount.
int LetterSet::visiblePosition() const {
  int k = 0;
  while (k < visibleCount() && visible_[static_cast<size_t>(k)] < current_) ++k;
  return k;
}

// Each pass of the loop flips the list kind first, so without toggle it is flipped once beforehand
// to cancel that. If the short list comes out empty, a second pass flips to the full list, which
// cannot be empty when count is above 0. For three read letters in short mode, the first pass
// finds none and the second shows all three.
void LetterSet::rebuild(bool toggle) {
  visible_.clear();
  if (!toggle) shortList_ = !shortList_;
  while (count() > 0 && visible_.empty()) {
    shortList_ = !shortList_;
    for (int i = 0; i < count(); ++i) {
      const LetterInfo& letter = letters_[static_cast<size_t>(i)];
      StatusStore* store = storeOf(letter);
      // A letter without a store counts as unread and so stays in the short list.
      bool read = store && store->isRead(letter.area(), letter.index());
      if (!shortList_ || !read) visible_.push_back(i);
    }
  }
}

namespace {

// The rank of each letter's text among the distinct texts, compared with
// A-Z taken as a-z, then byte by byte as unsigned values (a shorter text
// before a longer one it begins): equal texts get one rank, so that sorting by rank and driver order gives the order of
// a stable sort by the text.
char foldedByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// The texts compared as textRanks orders them: -1, 0 or 1.
int compareFolded(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; ++k) {
    // Where char is signed, bytes from 0x80 up would otherwise sort before the ASCII letters and
    // contradict the unsigned lead numbers in textRanks.
    const unsigned char x = static_cast<unsigned char>(foldedByte(a[k]));
    const unsigned char y = static_cast<unsigned char>(foldedByte(b[k]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Numbers the distinct texts in order of first appearance, sorts only those, then replaces each
// number by its place in the sorted order. "beta", "Alpha", "BETA" get the numbers 0, 1, 0 and the
// ranks 1, 0, 1.
template <typename Text>
std::vector<int> textRanks(const std::vector<LetterInfo>& letters, Text text) {
  // The distinct texts in a flat table of the folded text's hash and the
  // first letter that has it: no copy of any text is made.
  struct Slot {
    uint64_t hash;
    int first;  // position of the first letter with the text, -1: empty
    int id;     // its number among the distinct texts
  };
  // A power of two lets the mask below act as the remainder, and twice as many slots as letters
  // keeps some empty, which is what ends a probe. 10 letters get 32 slots, 100 get 256.
  size_t size = 16;
  while (size < letters.size() * 2) size <<= 1;
  std::vector<Slot> slots(size, Slot{0, -1, 0});
  std::vector<int> firsts;  // the first letter of each distinct text
  std::vector<int> id(letters.size());
  for (size_t i = 0; i < letters.size(); ++i) {
    const std::string_view t = text(letters[i]);
    // The hash runs over folded bytes, so texts that differ only in the case of A-Z start at the
    // same slot.
    uint64_t h = 14695981039346656037ULL;
    for (char c : t) {
      h ^= static_cast<unsigned char>(foldedByte(c));
      h *= 1099511628211ULL;
    }
    // The mask keeps only low bits, so higher ones are mixed in first.
    size_t at = static_cast<size_t>(h ^ (h >> 29)) & (size - 1);
    for (;; at = (at + 1) & (size - 1)) {
      Slot& s = slots[at];
      if (s.first < 0) {
        s = Slot{h, static_cast<int>(i), static_cast<int>(firsts.size())};
        firsts.push_back(static_cast<int>(i));
        break;
      }
      // Equal hashes do not prove equal texts, so the texts are compared too; on a mismatch the
      // probe goes on to the next slot, wrapping at the end.
      if (s.hash == h && compareFolded(text(letters[static_cast<size_t>(s.first)]), t) == 0) break;
    }
    id[i] = slots[at].id;
  }
  // Frees the table before the sort's own vectors are allocated, which keeps the peak use of
  // memory down.
  slots.clear();
  slots.shrink_to_fit();
  // The first eight folded bytes as a number decide most comparisons.
  std::vector<uint64_t> lead(firsts.size());
  for (size_t k = 0; k < firsts.size(); ++k) {
    const std::string_view t = text(letters[static_cast<size_t>(firsts[k])]);
    // The first byte lands in the highest place, so comparing numbers compares bytes from the
    // left. "Ab" gives 0x6162000000000000: the zero filling puts a shorter text first, and equal
    // numbers fall through to the full comparison.
    uint64_t v = 0;
    for (size_t b = 0; b < 8; ++b)
      v = (v << 8) | (b < t.size() ? static_cast<unsigned char>(foldedByte(t[b])) : 0u);
    lead[k] = v;
  }
  std::vector<int> byText(firsts.size());
  for (size_t k = 0; k < byText.size(); ++k) byText[k] = static_cast<int>(k);
  std::sort(byText.begin(), byText.end(), [&](int a, int b) {
    const uint64_t x = lead[static_cast<size_t>(a)], y = lead[static_cast<size_t>(b)];
    if (x != y) return x < y;
    return compareFolded(text(letters[static_cast<size_t>(firsts[static_cast<size_t>(a)])]),
                         text(letters[static_cast<size_t>(firsts[static_cast<size_t>(b)])])) < 0;
  });
  // byText lists text numbers by rank; this is its inverse, the rank by text number.
  std::vector<int> rankOf(firsts.size());
  for (size_t r = 0; r < byText.size(); ++r)
    rankOf[static_cast<size_t>(byText[r])] = static_cast<int>(r);
  for (int& k : id) k = rankOf[static_cast<size_t>(k)];
  return id;
}

}  // namespace

void LetterSet::sort(Order order) {
  // A personal set mirrors status into rows chosen by position in letters_, so moving its letters
  // would pair them with the wrong rows.
  if (count() == 0 || (mode_ & (MODE_PERSONAL | MODE_REPLY))) return;
  if (sorted_ && order == order_) {
    rebuild(false);
    return;
  }
  sortLetters(order);
  // The sort's tables are gone: their pages need not stay resident.
  platform::returnFreeMemory();
}

// Works out positions, where positions[k] is the old place of the letter that goes to place k,
// then moves the records to match.
void LetterSet::sortLetters(Order order) {
  // Every order but Thread sorts integer keys, ties by driver order: the
  // result of a stable sort by the key.
  struct Key {
    int64_t key;
    int index;
    int from;  // position in letters_
  };
  std::vector<int> positions(letters_.size());
  std::vector<int> levels;
  if (order == Order::Thread) {
    ThreadLetters threads;
    threads.entries.resize(letters_.size());
    // The driver is asked in its own order, which reads its files front to
    // back whatever order the list is in.
    for (size_t i = 0; i < letters_.size(); ++i) threads.entries[i].index = letters_[i].index();
    // byIndex holds positions in letters_, arranged by the driver index set just above; the
    // entries themselves stay addressed by position.
    std::vector<int> byIndex;
    byDriverOrder(threads, &byIndex);
    threads.parents.reserve(letters_.size());
    MailDriver::ThreadKeys keys;
    for (int at : byIndex) {
      const LetterInfo& letter = letters_[static_cast<size_t>(at)];
      MailDriver& driver = driverOf(letter);
      // Hashed by the driver where it can, else from the ids it gives.
      if (driver.threadKeys(letter.area(), letter.index(), &keys)) {
        threads.putKeys(static_cast<size_t>(at), keys.id, keys.parents.data(), keys.parents.size(),
                        letter.number(), letter.replyTo(), letter.subject(), letter.index(),
                        keys.answers);
        continue;
      }
      const MailDriver::ThreadIds ids = driver.threadIds(letter.area(), letter.index());
      threads.put(static_cast<size_t>(at), ids.id, ids.parents, letter.number(), letter.replyTo(),
                  letter.subject(), letter.index(), ids.answers);
    }
    threadOrder(threads, &positions, &levels);
  } else {
    std::vector<int> ranks;
    if (order == Order::Subject)
      ranks = textRanks(letters_, [](const LetterInfo& l) { return l.subject(); });
    else if (order == Order::Sender)
      ranks = textRanks(letters_, [](const LetterInfo& l) { return l.from(); });
    std::vector<Key> keys(letters_.size());
    for (size_t i = 0; i < letters_.size(); ++i) {
      const LetterInfo& letter = letters_[i];
      int64_t key = 0;
      if (!ranks.empty()) {
        key = ranks[i];
      } else if (order == Order::Date) {
        int64_t seconds = 0;
        // A date that cannot be read gets the smallest key, which puts the letter before all dated
        // ones.
        key = letterDateValue(letter.date(), &seconds) ? seconds : INT64_MIN;
      }
      keys[i] = {key, letter.index(), static_cast<int>(i)};
    }
    // std::sort is not stable, so index and then old position settle ties: of two equal subjects
    // with index 3 and 7, 3 comes first.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
      if (a.key != b.key) return a.key < b.key;
      if (a.index != b.index) return a.index < b.index;
      return a.from < b.from;
    });
    for (size_t k = 0; k < keys.size(); ++k) positions[k] = keys[k].from;
  }
  // The records move into their new places where they are, cycle by cycle
  // of the permutation: no second table of them is needed.
  std::vector<bool> placed(letters_.size(), false);
  // positions must be a true permutation, or a cycle would never come back to its start. With A,
  // B, C and positions 2, 0, 1: A is held, C moves to 0, B to 2, and A is put down at 1, giving C,
  // A, B.
  for (size_t start = 0; start < positions.size(); ++start) {
    if (placed[start]) continue;
    LetterInfo held = std::move(letters_[start]);
    size_t k = start;
    for (;;) {
      placed[k] = true;
      const size_t from = static_cast<size_t>(positions[k]);
      if (from == start) {
        letters_[k] = std::move(held);
        break;
      }
      letters_[k] = std::move(letters_[from]);
      k = from;
    }
  }
  // The cached texts are keyed by position, and another letter may now stand at the current one.
  // current_ itself does not follow its letter.
  shown_.letter = -1;
  // Empty for every order but Thread, which makes depth() answer 0.
  depth_ = std::move(levels);
  order_ = order;
  sorted_ = true;
  rebuild(false);
}

// Copies the texts once for each change of current letter. Being const, it gets the const
// currentInfo(), which leaves the cache mark alone. That call throws on an empty set, so the
// getters below test count() first.
const LetterSet::Shown& LetterSet::shown() const {
  if (shown_.letter != current_) {
    const LetterInfo& letter = currentInfo();
    shown_.from = letter.from();
    shown_.to = letter.to();
    shown_.subject = letter.subject();
    shown_.writtenSubject = letter.writtenSubject();
    shown_.date = letter.date();
    shown_.address = letter.netAddress();
    shown_.letter = current_;
  }
  return shown_;
}

const std::string& LetterSet::from() const { return count() ? shown().from : kNoText; }
const std::string& LetterSet::to() const { return count() ? shown().to : kNoText; }
const std::string& LetterSet::subject() const { return count() ? shown().subject : kNoText; }
const std::string& LetterSet::writtenSubject() const {
  return count() ? shown().writtenSubject : kNoText;
}
const std::string& LetterSet::date() const { return count() ? shown().date : kNoText; }
const NetAddress& LetterSet::netAddress() const { return count() ? shown().address : kNoAddress; }

// Overwrites the text that earlier body() references point to. The coding and address learned from
// the text go into the record, so info(i) can answer differently after a read; a cached address is
// renewed only when the cache is for this letter.
const std::string& LetterSet::keepBody(int i, LetterBody body) {
  body_ = std::move(body);
  LetterInfo& letter = letters_[static_cast<size_t>(i)];
  letter.setCoding(body_.coding);
  if (body_.address) {
    letter.setNetAddress(*body_.address);
    if (shown_.letter == i) shown_.address = letter.netAddress();
  }
  return body_.text;
}

const std::string& LetterSet::body(int i) {
  const int at = position(i);
  if (at < 0) return kNoText;
  const LetterInfo& letter = letters_[static_cast<size_t>(at)];
  return keepBody(at, driverOf(letter).letterBody(letter));
}

bool LetterSet::textMayHold(int i, const TextFinder& finder) const {
  const int at = position(i);
  if (at < 0) return false;
  const LetterInfo& letter = letters_[static_cast<size_t>(at)];
  return driverOf(letter).textMayHold(letter, finder);
}

// Shares body_ with body(), so lastBody() then describes the raw form.
const std::string& LetterSet::rawBody(int i) {
  const int at = position(i);
  if (at < 0) return kNoText;
  const LetterInfo& letter = letters_[static_cast<size_t>(at)];
  return keepBody(at, driverOf(letter).letterRaw(letter));
}

// Copied field by field to spare a copy of the text; a field added to LetterBody has to be added
// here too.
LetterBody LetterSet::lastBodyForm() const {
  LetterBody form;
  form.coding = body_.coding;
  form.address = body_.address;
  form.flowed = body_.flowed;
  form.delSp = body_.delSp;
  form.colorCodes = body_.colorCodes;
  return form;
}

std::vector<Attachment> LetterSet::attachments(int i) {
  const int at = position(i);
  if (at < 0) return {};
  const LetterInfo& letter = letters_[static_cast<size_t>(at)];
  return driverOf(letter).attachments(letter);
}

Status LetterSet::attachmentData(int k, std::string* data, int i) {
  const int at = position(i);
  if (at < 0) return Status::NotFound("No such attachment");
  const LetterInfo& letter = letters_[static_cast<size_t>(at)];
  return driverOf(letter).attachmentData(letter, k, data);
}

// A missing letter counts as read. In a personal set the query also writes what it found into the
// personal area's row, without counting as an unsaved change.
bool LetterSet::isRead(int i) {
  const int at = position(i);
  if (at < 0) return true;
  const LetterInfo& letter = letters_[static_cast<size_t>(at)];
  StatusStore* store = storeOf(letter);
  bool read = store && store->isRead(letter.area(), letter.index());
  if ((mode_ & MODE_PERSONAL) && statusStore_) statusStore_->setRead(localArea_, at, read);
  return read;
}

void LetterSet::markRead(int i) {
  const int at = position(i);
  if (at < 0) return;
  const LetterInfo& letter = letters_[static_cast<size_t>(at)];
  // The letter's own area and index name the original row; the mirror below uses the set's local
  // area and the position.
  if (StatusStore* store = storeOf(letter)) store->setRead(letter.area(), letter.index(), true);
  if ((mode_ & MODE_PERSONAL) && statusStore_) statusStore_->setRead(localArea_, at, true);
  core_.unsaved().statusChanged();
}

// Reading refreshes the mirror here too, so a personal row catches up with changes made through
// the letter's own area.
uint32_t LetterSet::status(int i) {
  const int at = position(i);
  if (at < 0) return 0;
  const LetterInfo& letter = letters_[static_cast<size_t>(at)];
  StatusStore* store = storeOf(letter);
  uint32_t word = store ? store->getStatus(letter.area(), letter.index()) : 0;
  if ((mode_ & MODE_PERSONAL) && statusStore_) statusStore_->setStatus(localArea_, at, word);
  return word;
}

// The word is handed on whole, not merged with the old one: to change one bit, start from
// status().
void LetterSet::setStatus(int i, uint32_t word) {
  const int at = position(i);
  if (at < 0) return;
  const LetterInfo& letter = letters_[static_cast<size_t>(at)];
  if (StatusStore* store = storeOf(letter)) store->setStatus(letter.area(), letter.index(), word);
  if ((mode_ & MODE_PERSONAL) && statusStore_) statusStore_->setStatus(localArea_, at, word);
  core_.unsaved().statusChanged();
}

}  // namespace orv
