// Orvandel - lists/LetterList.h
// The letters of the current area: status marks, number, sender, recipient
// and subject, or the letter's own area in the reply and personal areas.
// Enter (the controller's) opens the letter under the cursor.

#pragma once

#include "lists/LetterLine.h"
#include "screen/ListWindow.h"

namespace orv {

class LetterSet;
class LetterWindow;
class MailCore;
class ScreenHost;

// The order that O goes on to from order (the LetterSet::Order values):
// number, subject, thread, date, sender, and round again.
int nextLetterOrder(int order);
// The order as the list's title names it: "by subject", "by thread"...
const char* letterOrderName(int order);

class LetterList : public ListWindow {
 public:
  // host, core and viewer (whose keys the reply area's keys are) must
  // outlive the list. Up and Down turn whole pages with
  // SmartScrollLetterList.
  LetterList(ScreenHost& host, MailCore& core, LetterWindow& viewer);

  int itemCount() override;
  void drawLine(int row) override;
  // A: address book; C: translation toggle; D, K, Delete, E in the reply
  // area: the viewer's reply keys; E elsewhere: a new letter; L: all or
  // unread letters; M, U: marked and read toggles; O: the next order
  // (number, subject, thread, date, sender); S: save letters; Left and Right: the previous or next unread
  // letter; /: search for a text, N: the next letter that holds it.
  Action handleKey(int key) override;
  // Enter: the viewer on the letter under the cursor.
  Action enter() override;
  // A back key: the letters are let go.
  Leave leave(bool quitNow) override;
  // Sorts the letters, builds the box for their number and draws them.
  void open() override;
  void close() override;

  // The orders of SortLettersBy and SortNetmailBy (0 subject, 1 number; O
  // goes on to the LetterSet orders 2 thread, 3 date, 4 sender);
  // read each time an area is entered.
  void readSortOptions();
  // The letter under the cursor becomes the current letter.
  void syncCurrent();
  // The cursor goes to the current letter.
  void cursorToCurrent();
  // The cursor goes to the first unread letter, else to the first letter.
  void firstUnread();
  void nextUnread();
  void previousUnread();

  bool areaColumn() const { return areaColumn_; }
  // The cursor goes to the letter at position of the letter set, which
  // becomes current; the whole list is shown when the short one hides it.
  void showLetter(int position);

 private:
  LetterSet* letters() const;
  // True when the current area is a netmail area.
  bool netmailArea() const;
  bool fromUser(const std::string& from) const;
  // A row of a UTF-8 letter, or of a letter whose area name is UTF-8: its
  // texts laid out by display width.
  void drawUtf8Line(int row, const std::string& marks, Attr color);
  void toggleStatus(unsigned bits);
  Action saveLetters();
  Action newLetter();
  // / (ask) and N: the next letter after the cursor that holds the text.
  Action search(bool ask);

  ScreenHost& host_;
  MailCore& core_;
  LetterWindow& viewer_;
  int sortLetters_ = 0;      // ordinary areas: 0 by subject, 1 by number
  int sortNetmail_ = 0;      // netmail areas, the same values
  bool areaColumn_ = false;  // rows show the letter's area (reply, personal area)
  LetterColumns columns_{};  // the layout made by open
};

}  // namespace orv
