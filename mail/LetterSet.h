// Orvandel - mail/LetterSet.h
// The letters of one area: the headers in driver or sorted order, the short
// list of unread letters, the current letter with its text and status.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LetterInfo.h"
#include "drivers/MailDriver.h"

namespace orv {

struct Options;
class MailCore;
class StatusStore;

class LetterSet {
 public:
  // Bits of the mode.
  enum : int {
    MODE_PERSONAL = 0x01,  // the set of a personal area
    MODE_REPLY = 0x02,     // the set of the reply area
  };

  // Loads the letters of global area "area" from its driver.
  LetterSet(MailCore& core, int area, int mode);
  ~LetterSet();
  LetterSet(const LetterSet&) = delete;
  LetterSet& operator=(const LetterSet&) = delete;

  // Loads the letters again (also resets the short list from the option).
  void reload();

  int count() const { return static_cast<int>(letters_.size()); }
  int visibleCount() const { return static_cast<int>(visible_.size()); }
  int current() const { return current_; }
  bool shortList() const { return shortList_; }
  int mode() const { return mode_; }
  // Global number of the set's area.
  int area() const { return globalArea_; }
  // Makes letter i current when 0 <= i < count.
  void select(int i);
  // Makes the letter at visible position k current and returns its position;
  // 0 and no change when k is outside the visible list.
  int selectVisible(int k);
  // Position in letters of the entry at visible position k (-1 outside).
  int visibleLetter(int k) const;
  // Position of the first visible letter whose position is >= current.
  int visiblePosition() const;
  // Refills the visible list (short list: unread letters only); toggle
  // switches between short and full list.
  void rebuild(bool toggle);
  // The orders of the letter list.
  enum class Order : int {
    Subject = 0,  // subject, letter case ignored
    Number = 1,   // driver order
    Thread = 2,   // each reply under the letter it answers (see LetterThreads.h)
    Date = 3,     // the moment of the date text; letters without one first
    Sender = 4,   // sender, letter case ignored
  };
  // Sorts in order, ties by driver order. Personal and reply sets keep
  // their order. A set already in that order is not sorted again (only its
  // visible list is refilled): it is sorted anew once its letters are
  // loaded again or another order was asked for.
  void sort(Order order);
  void sort(bool byNumber) { sort(byNumber ? Order::Number : Order::Subject); }
  // The order the letters are in (Number until sorted).
  Order order() const { return order_; }
  // The level of the letter at position i in its thread: 0 for the first
  // letter of a thread and in every order but Thread.
  int depth(int i) const {
    return i >= 0 && static_cast<size_t>(i) < depth_.size() ? depth_[static_cast<size_t>(i)] : 0;
  }

  // The record at position i (0 <= i < count), and the current letter's
  // record (count must be above 0).
  const LetterInfo& info(int i) const { return letters_.at(static_cast<size_t>(i)); }
  const LetterInfo& currentInfo() const { return letters_.at(static_cast<size_t>(current_)); }
  LetterInfo& currentInfo() {
    shown_.letter = -1;  // the caller may change it
    return letters_.at(static_cast<size_t>(current_));
  }

  // The current letter; an empty set gives empty texts and zeros. The
  // texts stay valid until another letter is made current or the set
  // changes.
  const std::string& from() const;
  const std::string& to() const;
  const std::string& subject() const;
  // The subject as the letter has it, its reply prefix too (the viewer's).
  const std::string& writtenSubject() const;
  const std::string& date() const;
  int number() const { return count() ? currentInfo().number() : 0; }
  int replyTo() const { return count() ? currentInfo().replyTo() : 0; }
  int globalArea() const { return count() ? currentInfo().globalArea() : globalArea_; }
  unsigned attributes() const { return count() ? currentInfo().attributes() : 0; }
  bool isPrivate() const { return count() && currentInfo().isPrivate(); }
  std::string attributeText() const { return count() ? currentInfo().attributeText() : ""; }
  bool latin1() const { return count() && currentInfo().latin1(); }
  TextCoding coding() const { return count() ? currentInfo().coding() : TextCoding::Cp437; }
  const NetAddress& netAddress() const;
  // The queries below are about letter i (0 <= i < count), or the current
  // letter for -1; a letter that is not there has no text and no status.

  // Addressed to the user: the status bit where the format marks personal
  // letters itself, else To equals the login name or the alias (any case).
  bool isPersonal(int i = -1) const;
  // The text, read from the driver, which may learn the letter's set or
  // address from it: the record then says so. Valid until the set's next
  // body() or rawBody().
  const std::string& body(int i = -1);
  // False when letter i's text cannot hold what finder finds, told without
  // reading it as shown (MailDriver::textMayHold).
  bool textMayHold(int i, const TextFinder& finder) const;
  // The letter as it stands in its file, for the raw view (see
  // MailDriver::letterRaw); valid like body().
  const std::string& rawBody(int i = -1);
  // What the driver told of the text body() or rawBody() read last (its
  // text is that text).
  const LetterBody& lastBody() const { return body_; }
  // The same without its text (what a caller keeps beside its own copy).
  LetterBody lastBodyForm() const;
  // The files that came with the letter (MailDriver::attachments), and the
  // bytes of attachment k of them (MailDriver::attachmentData).
  std::vector<Attachment> attachments(int i = -1);
  Status attachmentData(int k, std::string* data, int i = -1);

  // The status; in a personal set mirrored into the personal area's own
  // row. markRead and setStatus count as a change in the core's unsaved
  // changes.
  bool isRead(int i = -1);
  void markRead(int i = -1);
  uint32_t status(int i = -1);
  void setStatus(uint32_t word) { setStatus(-1, word); }
  void setStatus(int i, uint32_t word);

 private:
  void load();
  // load() without giving the freed memory back.
  void readLetters();
  // sort(order) of letters not yet in that order, the same.
  void sortLetters(Order order);
  void unload();
  // The driver that made the letter.
  MailDriver& driverOf(const LetterInfo& letter) const;
  // The store that keeps the letter's status word.
  StatusStore* storeOf(const LetterInfo& letter) const;
  bool addressedToUser(const LetterInfo& letter) const;
  // The position of letter i (-1: the current one); -1 when there is none.
  int position(int i) const {
    if (i == -1) i = current_;
    return i >= 0 && i < count() ? i : -1;
  }
  // The texts of the current letter as strings, made when it changed.
  struct Shown {
    int letter = -1;  // the position they were made for; -1: none
    std::string from, to, subject, writtenSubject, date;
    NetAddress address;
  };
  const Shown& shown() const;
  // Keeps the text read for letter i and what it told of the letter.
  const std::string& keepBody(int i, LetterBody body);

  MailCore& core_;
  const Options& options_;
  MailDriver* driver_;
  StatusStore* statusStore_;
  int globalArea_;
  int localArea_;  // the area's number within driver_
  int mode_;
  int current_ = 0;
  std::vector<int> visible_;  // positions in letters_ of the entries shown
  bool shortList_ = true;     // only unread letters are shown
  Order order_ = Order::Number;
  bool sorted_ = false;     // letters_ is in order_ (false: sort again)
  std::vector<int> depth_;  // thread levels by position (Thread order only)
  // The records by value and their texts in one pool: a small record a
  // letter, as an area may hold very many.
  TextPool texts_;
  std::vector<LetterInfo> letters_;
  mutable Shown shown_;
  LetterBody body_;  // the text last read
};

}  // namespace orv
