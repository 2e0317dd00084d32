// Orvandel - letters/LetterWindowKeys.cc
// The letter viewer's keys: scrolling, paging through the area, the
// toggles, marks, and the keys that lead to writing letters.

#include "app/ScreenState.h"
#include "config/Options.h"
#include "core/AreaSet.h"
#include "core/LetterSet.h"
#include "core/MailCore.h"
#include "core/Utf8Text.h"
#include "letters/LetterActions.h"
#include "letters/LetterSaver.h"
#include "letters/LetterWindow.h"
#include "letters/ViewerHost.h"
#include "screen/Keys.h"
#include "status/StatusStore.h"

namespace {

constexpr int kCtrlE = 5;
constexpr int kCtrlT = 20;

}  // namespace

void LetterWindow::handleKey(int key) {
  switch (key) {
    case '#':
      rot13_ = !rot13_;
      showLetter(0);
      return;
    case '?':
    case KEY_F(1):
      host_.switchTo(ScreenLetterHelp);
      return;
    case 'A':
      host_.switchTo(ScreenAddressbook);
      return;
    case 'C':
      host_.toggleTranslation();  // redraws the screen: the letter comes back as it was
      return;
    case 'S':
      saveLetters(SAVE_THIS);
      redraw();
      return;
    case 'V':
      if (!letters()) return;
      // ANSI art is drawn in code page 437, the set it is made for: a UTF-8
      // letter (art a system turned into UTF-8) is brought back into it.
      if (letterCoding() == TextCoding::Utf8)
        host_.showAnsi(utf8ToCharset(body(), false), utf8ToCharset(letters()->subject(), false),
                       false);
      else
        host_.showAnsi(body(), letters()->subject(), letterLatin1());
      return;
    case 'X':
      showKludges_ = !showKludges_;
      showLetter(1);
      return;
    default:
      break;
  }
  if (inReplyArea())
    keyInReplyArea(key);
  else
    keyInOtherArea(key);
}

void LetterWindow::keyInReplyArea(int key) {
  LetterSet* set = letters();
  switch (key) {
    case kCtrlE:
      if (set && editReplyText()) {
        dropBody();
        showLetter(1);
      }
      return;
    case 'D':
      if (!set || !actions_) return;
      if (int area = host_.pickArea(1); area >= 0) {
        targetArea_ = area;
        setRecipient(set->to(), set->netAddress());
        editReply();
      }
      return;
    case 'E':
      if (!set || !actions_) return;
      if (set->currentInfo().area() != 0) {
        targetArea_ = set->currentInfo().area();
        setRecipient(set->to(), set->netAddress());
        editReply();
      } else {
        host_.showInfo("Cannot edit this letter", 2);
      }
      return;
    case 'K':
    case KEY_DC:
      deleteReply();
      return;
    default:
      scrollKey(key);
  }
}

void LetterWindow::keyInOtherArea(int key) {
  LetterSet* set = letters();
  AreaSet* areas = core_.areas();
  switch (key) {
    case kCtrlT:
      if (actions_) {
        actions_->addTagline(capturedTagline_);
        redraw();
      }
      return;
    case 'D':
      if (!set || !actions_) return;
      if (int area = host_.pickArea(1); area >= 0) {
        setReplyTarget(area, REPLY_QUOTE | (areas->isPersonalArea() ? 0 : REPLY_CROSS));
        setRecipient(set->from(), set->netAddress());
        composeLetter();
      }
      return;
    case 'E':
    case 'F':
      if (!actions_) return;
      if (int area = host_.pickArea(1); area >= 0) {
        setReplyTarget(area, key == 'E' ? 0 : REPLY_FORWARD);
        // A netmail letter needs a recipient from the address book first.
        if (areas->isNetmail(area)) host_.switchTo(ScreenAddressbook);
        composeLetter();
      }
      return;
    case 'M':
      toggleMarked();
      return;
    case 'N':
      netmailReply();
      return;
    case 'O':
      replyHere(true);
      return;
    case 'R':
      replyHere(false);
      return;
    case 'T':
      host_.switchTo(ScreenTaglines);
      return;
    case 'U':
      toggleRead();
      return;
    default:
      scrollKey(key);
  }
}

void LetterWindow::toggleMarked() {
  LetterSet* set = letters();
  if (!set || !(core_.areas()->statusMask() & STATUS_MARKED)) return;
  set->setStatus(set->status() ^ STATUS_MARKED);
  host_.setLastreadChanged();
  drawHeader();
}

void LetterWindow::toggleRead() {
  LetterSet* set = letters();
  if (!set || !(core_.areas()->statusMask() & STATUS_READ)) return;
  if (openedUnread_)
    host_.showInfo("Message now marked as unread", 1);
  else
    host_.setLastreadChanged();
  set->setStatus(set->status() ^ STATUS_READ);
  openedUnread_ = false;
  drawHeader();
}

void LetterWindow::netmailReply() {
  LetterSet* set = letters();
  if (!set) return;
  int area = -1;
  if (!core_.areas()->findNetmailArea(area)) {
    host_.showError("Netmail is not supported", true);
    return;
  }
  if (!actions_) return;
  if (area < 0) area = host_.pickArea(0);
  if (area < 0) return;
  setReplyTarget(area, REPLY_QUOTE);
  setRecipient(set->from(), set->netAddress());
  composeLetter();
}

void LetterWindow::replyHere(bool toOriginal) {
  LetterSet* set = letters();
  if (!set || !actions_) return;
  AreaSet& areas = *core_.areas();
  const bool netmail = areas.isNetmail(-1);
  setReplyTarget(areas.current(), REPLY_QUOTE);
  const std::string& name = (!toOriginal || netmail) ? set->from() : set->to();
  setRecipient(name, netmail ? set->netAddress() : NetAddress());
  composeLetter();
}

void LetterWindow::deleteReply() {
  LetterSet* set = letters();
  if (!set) return;
  if (host_.choose("Are you sure you want to delete this letter?", nullptr, 2) == 1) {
    const bool fromViewer = host_.state() == ScreenLetter;
    const int position = set->visiblePosition();
    const bool wasLast = position >= set->visibleCount() - 1;
    core_.areas()->killReply(set->number());  // reloads the letter set of the reply area
    host_.setReplyChanged(true);
    reset();
    if (core_.areas()->letterCount() == 0) {
      // Nothing left to show: back to the area list.
      host_.back();
      if (fromViewer) host_.back();
    } else if (fromViewer) {
      if (wasLast) host_.stepLetterList(-1);
      if (LetterSet* now = core_.letters()) now->selectVisible(wasLast ? position - 1 : position);
    }
  }
  host_.redisplay(true);
}

void LetterWindow::scrollKey(int key) {
  if (!isOpen()) return;
  const int n = lineCount();
  switch (key) {
    case KEY_DOWN:
      if ((maxScroll_ ? topLine_ + 1 : topLine_ + textRows_) < n) {
        ++topLine_;
        textWindow_->scroll(1);
        drawTextRow(textRows_ - 1);
        textWindow_->stage();
        drawLineCounter();
      }
      break;
    case KEY_UP:
      if (topLine_ > 0) {
        --topLine_;
        textWindow_->scroll(-1);
        drawTextRow(0);
        textWindow_->stage();
        drawLineCounter();
      }
      break;
    case KEY_NPAGE: {
      int t = topLine_ + textRows_;
      if (t >= n) break;
      topLine_ = t;
      if (!maxScroll_ && t + textRows_ > n) topLine_ = n - textRows_;
      drawText();
      break;
    }
    case KEY_PPAGE:
      topLine_ = topLine_ > textRows_ ? topLine_ - textRows_ : 0;
      drawText();
      break;
    case KEY_HOME:
      topLine_ = 0;
      drawText();
      break;
    case KEY_END:
      if (n > textRows_) {
        topLine_ = n - textRows_;
        drawText();
      }
      break;
    case ' ':
      if (topLine_ + textRows_ < n)
        scrollKey(KEY_NPAGE);
      else
        nextLetter();
      break;
    case KEY_RIGHT:
      nextLetter();
      break;
    case KEY_LEFT:
      previousLetter();
      break;
    default:
      break;
  }
}

void LetterWindow::nextLetter() {
  LetterSet* set = letters();
  if (!set) return;
  const int p = set->visiblePosition();
  if (p < set->visibleCount() - 1) {
    host_.stepLetterList(1);
    set->selectVisible(p + 1);
    showLetter(2);
    return;
  }
  host_.back();
  host_.back();
  host_.areaListKey(KEY_RIGHT);
}

void LetterWindow::previousLetter() {
  LetterSet* set = letters();
  if (!set) return;
  const int p = set->visiblePosition();
  if (p <= 0) {
    host_.back();
    host_.back();
    host_.areaListKey(KEY_LEFT);
    return;
  }
  host_.stepLetterList(-1);
  set->selectVisible(p - 1);
  showLetter(2);
}
