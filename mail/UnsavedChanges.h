// Orvandel - mail/UnsavedChanges.h
// What the open service holds that its files do not hold yet: the replies
// added, changed, moved or killed since the reply packet was last written,
// and the read or marked states changed since the read status was last
// saved or let go. The area set and the letter sets count a change where it
// happens; the mail core reads the counts when the service is left and
// clears them when it saves or the user lets the changes go.

#pragma once

namespace orv {

// What leaving the open service (or saving its replies now) has to do about
// one kind of change not yet saved.
struct SaveDue {
  enum class Kind {
    Nothing,  // nothing to ask or to save
    Ask,      // text is asked: Yes saves, No goes on without saving, Escape stays
    Unasked,  // saved without a question (the option says so)
    Discard,  // text is asked: Yes goes on and lets the changes go, No and Escape stay
    Refused,  // cannot be saved: text says why
  };
  Kind kind = Kind::Nothing;
  const char* text = nullptr;  // the question (Ask, Discard) or the reason (Refused)
};

class UnsavedChanges {
 public:
  // The number of reply changes not yet in the reply packet (0: none).
  int replyChanges() const { return replies_; }
  // The number of read or marked state changes not yet saved (0: none).
  int statusChanges() const { return status_; }
  // The replies added back from the rescue folder since the reply packet was
  // last written: leaving without saving would lose them for good.
  int rescuedReplies() const { return rescued_; }

 private:
  friend class AreaSet;    // counts reply changes; a reply packet written clears them
  friend class LetterSet;  // counts read and marked state changes
  friend class MailCore;   // clears what was saved or let go; a new service starts clear

  void replyChanged() { ++replies_; }
  void statusChanged() { ++status_; }
  void repliesRescued(int n) { rescued_ += n; }
  void repliesSaved() { replies_ = rescued_ = 0; }
  void statusSettled() { status_ = 0; }
  void clear() { replies_ = status_ = rescued_ = 0; }

  int replies_ = 0;  // reply changes since the reply packet was written
  int status_ = 0;   // status changes since the status was saved or let go
  int rescued_ = 0;  // rescued replies added since the reply packet was written
};

}  // namespace orv
