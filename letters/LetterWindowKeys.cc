// Orvandel - letters/LetterWindowKeys.cc
// The letter viewer's keys: scrolling, paging through the area, the
// toggles, marks, and the keys that lead to writing letters.

#include <algorithm>

#include "config/Options.h"
#include "core/Utf8Text.h"
#include "letters/LetterActions.h"
#include "letters/LetterSaver.h"
#include "letters/LetterWindow.h"
#include "mail/AreaSet.h"
#include "mail/LetterSearch.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/Keys.h"
#include "screen/ScreenHost.h"
#include "screen/TextPrompt.h"
#include "status/DisplayCharset.h"
#include "status/StatusStore.h"

namespace orv {

namespace {

constexpr int kCtrlE = 5;
constexpr int kCtrlT = 20;

}  // namespace

void LetterWindow::endNotice() {
  // A notice in the bottom line stays until the next key.
  if (!notice_.empty() && noticeArea_ != -2) {
    notice_.clear();
    drawBottomLine();
  }
}

Action LetterWindow::handleKey(int key) {
  endNotice();
  switch (key) {
    case '#':
      rot13_ = !rot13_;
      showLetter(0);
      return Action();
    case '?':
    case KEY_F(1): return Action::switchTo(ScreenId::LetterHelp);
    case 'A': return Action::popup(ScreenId::Addressbook);
    case 'C': return Action::toggleTranslation();  // the letter comes back as it was
    case 'S': {
      const Action said = saveLetters(SaveChoice::This);
      redraw();
      return said;
    }
    case 'V':
      if (!letters()) return Action();
      // ANSI art is drawn in code page 437, the set it is made for: a UTF-8
      // letter (art a system turned into UTF-8) is brought back into it.
      if (letterCoding() == TextCoding::Utf8)
        return Action::showAnsi(utf8ToCharset(body(), false),
                                utf8ToCharset(letters()->subject(), false), false);
      return Action::showAnsi(body(), letters()->subject(), letterLatin1());
    case 'W': return saveAttachments();
    case 'X':
      showKludges_ = !showKludges_;
      showLetter(1);
      return Action();
    case '/': return searchLetters();
    default: break;
  }
  return inReplyArea() ? keyInReplyArea(key) : keyInOtherArea(key);
}

Action LetterWindow::saveAttachments() {
  LetterSet* set = letters();
  if (!set) return Action();
  const std::size_t count = set->attachments().size();
  if (count == 0) return Action::notice("This letter has no attachments.", 1);
  if (count > 1) return Action::popup(ScreenId::Attachments);
  const Action said = attachmentSaver_.save(0);
  redraw();
  return said;
}

Action LetterWindow::keyInReplyArea(int key) {
  switch (key) {
    case kCtrlE:
      if (!letters() || !actions_) return Action();
      return actions_->editReplyText([this](bool changed) {
        if (changed) {
          dropBody();
          showLetter(1);
        }
        return Action();
      });
    case 'D': return moveReply();
    case 'E': return editCurrentReply();
    case 'K':
    case KEY_DC: return deleteReply();
    default: return scrollKey(key);
  }
}

Action LetterWindow::moveReply() {
  endNotice();
  if (!letters() || !actions_) return Action();
  return pickArea(1, [this](int area) {
    LetterSet* set = letters();
    if (area < 0 || !set) return Action();
    targetArea_ = area;
    setRecipient(set->to(), set->netAddress());
    return editReply();
  });
}

Action LetterWindow::editCurrentReply() {
  endNotice();
  LetterSet* set = letters();
  if (!set || !actions_) return Action();
  if (set->currentInfo().area() == 0) return Action::notice("Cannot edit this letter", 2);
  targetArea_ = set->currentInfo().area();
  setRecipient(set->to(), set->netAddress());
  return editReply();
}

Action LetterWindow::pickArea(int mode, Action::Then then) {
  return Action::popup(ScreenId::LittleAreaList, std::move(then), mode);
}

Action LetterWindow::keyInOtherArea(int key) {
  LetterSet* set = letters();
  switch (key) {
    case kCtrlT:
      if (actions_) {
        actions_->addTagline(capturedTagline_);
        redraw();
      }
      return Action();
    case 'D':
      if (!set || !actions_) return Action();
      return pickArea(1, [this](int area) {
        LetterSet* set = letters();
        AreaSet* areas = core_.areas();
        if (area < 0 || !set || !areas) return Action();
        setReplyTarget(area, REPLY_QUOTE | (areas->isPersonalArea() ? 0 : REPLY_CROSS));
        setRecipient(set->from(), set->netAddress());
        return composeLetter();
      });
    case 'E':
    case 'F':
      if (!actions_) return Action();
      return pickArea(1, [this, key](int area) {
        AreaSet* areas = core_.areas();
        if (area < 0 || !areas) return Action();
        setReplyTarget(area, key == 'E' ? 0 : REPLY_FORWARD);
        // A netmail letter needs a recipient from the address book first.
        if (areas->isNetmail(area))
          return Action::popup(ScreenId::Addressbook, [this](int) { return composeLetter(); });
        return composeLetter();
      });
    case 'M': toggleMarked(); return Action();
    case 'N': return netmailReply();
    case 'O': return replyHere(true);
    case 'R': return replyHere(false);
    case 'T': return Action::popup(ScreenId::Taglines);
    case 'U': return toggleRead();
    default: return scrollKey(key);
  }
}

void LetterWindow::toggleMarked() {
  LetterSet* set = letters();
  if (!set || !(core_.areas()->statusMask() & STATUS_MARKED)) return;
  set->setStatus(set->status() ^ STATUS_MARKED);
  drawHeader();
}

Action LetterWindow::toggleRead() {
  LetterSet* set = letters();
  if (!set || !(core_.areas()->statusMask() & STATUS_READ)) return Action();
  auto toggle = [this] {
    if (LetterSet* set = letters()) set->setStatus(set->status() ^ STATUS_READ);
    openedUnread_ = false;
    drawHeader();
    return Action();
  };
  // A letter that was unread when it was opened says so first.
  if (openedUnread_)
    return Action::notice("Message now marked as unread", 1).then(Action::call(toggle));
  return toggle();
}

Action LetterWindow::netmailReply() {
  LetterSet* set = letters();
  if (!set) return Action();
  int area = -1;
  if (!core_.areas()->findNetmailArea(area)) return Action::error("Netmail is not supported", true);
  if (!actions_) return Action();
  auto reply = [this](int area) {
    LetterSet* set = letters();
    if (area < 0 || !set) return Action();
    setReplyTarget(area, REPLY_QUOTE);
    setRecipient(set->from(), set->netAddress());
    return composeLetter();
  };
  // Several netmail areas: the user picks one.
  if (area < 0) return pickArea(0, reply);
  return reply(area);
}

Action LetterWindow::replyHere(bool toOriginal) {
  LetterSet* set = letters();
  if (!set || !actions_) return Action();
  AreaSet& areas = *core_.areas();
  // The personal area holds letters of other areas: the answer goes into the
  // letter's own area, as D with that area chosen.
  const int target = areas.isPersonalArea() ? set->globalArea() : areas.current();
  const bool netmail = areas.isNetmail(target);
  setReplyTarget(target, REPLY_QUOTE);
  const std::string& name = (!toOriginal || netmail) ? set->from() : set->to();
  setRecipient(name, netmail ? set->netAddress() : NetAddress());
  return composeLetter();
}

Action LetterWindow::deleteReply() {
  endNotice();
  LetterSet* set = letters();
  if (!set) return Action();
  Action next;
  if (host_.choose("Are you sure you want to delete this letter?", nullptr, 2) == 1) {
    const bool fromViewer = isOpen();  // else the letter list asked
    const int position = set->visiblePosition();
    const bool wasLast = position >= set->visibleCount() - 1;
    core_.areas()->killReply(set->number());  // reloads the letter set of the reply area
    reset();
    if (core_.areas()->letterCount() == 0) {
      // Nothing left to show: back to the area list.
      next = Action::back();
      if (fromViewer) next = next.then(Action::back());
    } else if (fromViewer) {
      if (wasLast) next = Action::moveList(ScreenId::LetterList, -1);
      if (LetterSet* now = core_.letters()) now->selectVisible(wasLast ? position - 1 : position);
    }
  }
  return next.then(Action::redisplay());
}

Action LetterWindow::scrollKey(int key) {
  if (!isOpen()) return Action();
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
      if (topLine_ + textRows_ < n) return scrollKey(KEY_NPAGE);
      return pageOn();
    case KEY_RIGHT: return nextLetter();
    case KEY_LEFT: return previousLetter();
    default: return Action::ignored();
  }
  return Action();
}

Action LetterWindow::nextLetter() {
  LetterSet* set = letters();
  if (!set) return Action();
  const int p = set->visiblePosition();
  if (p < set->visibleCount() - 1) {
    set->selectVisible(p + 1);
    showLetter(2);
    return Action::moveList(ScreenId::LetterList, 1);
  }
  // Past the last letter: the next area that has letters.
  return Action::back().then(Action::back()).then(Action::keyTo(ScreenId::AreaList, KEY_RIGHT));
}

Action LetterWindow::searchLetters() {
  LetterSet* set = letters();
  if (!set) return Action();
  if (!askSearchText(host_, core_.search(), core_.options().pos1Input)) {
    redraw();
    return Action();
  }
  const int before = set->visiblePosition();
  const int found = core_.search().findInSet(*set, set->current());
  if (found < 0) {
    redraw();  // without the search box
    return Action::notice("Not found.", 1);
  }
  set->select(found);
  // A letter the short list hides: the letter list shows every letter.
  if (set->visibleLetter(set->visiblePosition()) != found) set->rebuild(true);
  set->select(found);
  const int after = set->visiblePosition();
  showLetter(2);
  scrollToFound();
  return Action::moveList(ScreenId::LetterList, after - before);
}

void LetterWindow::scrollToFound() {
  const TextFinder& finder = core_.search().finder();
  if (finder.empty()) return;
  // The lines are UTF-8 or the console's bytes.
  const TextCoding coding = linesUtf8_                        ? TextCoding::Utf8
                            : host_.charset().consoleLatin1() ? TextCoding::Latin1
                                                              : TextCoding::Cp437;
  for (int i = 0; i < lineCount(); ++i) {
    if (!finder.foundIn(lines_[static_cast<size_t>(i)].text, coding)) continue;
    if (i < textRows_) return;  // on the first page
    int top = i - 2;
    if (!maxScroll_ && top > lineCount() - textRows_) top = lineCount() - textRows_;
    topLine_ = std::max(0, top);
    drawText();
    return;
  }
}

Action LetterWindow::pageOn() {
  LetterSet* set = letters();
  AreaSet* areas = core_.areas();
  if (!set || !areas) return Action();
  if (set->visiblePosition() < set->visibleCount() - 1) return nextLetter();
  // The last letter of the area: on to the first unread letter of the next
  // area that has one; at the end of the packet, the area list as Right.
  const int from = areas->visiblePosition();
  int target = -1;
  std::string title;
  for (int k = from + 1; k < areas->visibleCount() && target < 0; ++k) {
    const int a = areas->visibleArea(k);
    if (!areas->isReplyArea(a) && !areas->isPersonalArea(a) && areas->unreadCount(a) > 0) {
      target = k;
      title = areas->title(a);
    }
  }
  if (target < 0) return nextLetter();
  notice_ = "Next area with unread letters: " + title;
  noticeArea_ = -2;  // shown with the first letter the viewer opens there
  // Enter on the area list opens the letter list on its first unread
  // letter, and with SkipLetterList the viewer at once.
  Action out = Action::back()
                   .then(Action::back())
                   .then(Action::moveList(ScreenId::AreaList, target - from))
                   .then(Action::enter());
  if (!core_.options().skipLetterList) out = out.then(Action::enter());
  return out;
}

Action LetterWindow::previousLetter() {
  LetterSet* set = letters();
  if (!set) return Action();
  const int p = set->visiblePosition();
  if (p <= 0)
    return Action::back().then(Action::back()).then(Action::keyTo(ScreenId::AreaList, KEY_LEFT));
  set->selectVisible(p - 1);
  showLetter(2);
  return Action::moveList(ScreenId::LetterList, -1);
}

}  // namespace orv
