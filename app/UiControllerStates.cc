// Orvandel - app/UiControllerStates.cc
// The screens as the screen flow shows and hides them, Enter and the back
// keys where they reach the screens, the question, error and information
// boxes, and the sequence that leaves an open service.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/ReplyRescue.h"
#include "app/UiController.h"
#include "config/Options.h"
#include "core/FileUtil.h"
#include "lists/ListWindow.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/ShadowWindow.h"

namespace orv {

ListWindow* UiController::listOf(ScreenId s) {
  switch (s) {
    case ScreenId::ServiceList: return &serviceList_;
    case ScreenId::PacketList: return &packetList_;
    case ScreenId::FileList: return &fileList_;
    case ScreenId::ReplyMgr: return &replyMgrList_;
    case ScreenId::AreaList: return &areaList_;
    case ScreenId::LetterList: return &letterList_;
    case ScreenId::LittleAreaList: return &littleAreaList_;
    case ScreenId::Addressbook: return &addressbookList_;
    case ScreenId::Taglines: return &taglineList_;
    default: return nullptr;
  }
}

void UiController::open(ScreenId s, bool fromLetterList) {
  placeWelcome(s);
  switch (s) {
    case ScreenId::Letter: letterWindow_.open(fromLetterList); break;
    case ScreenId::LetterHelp: letterWindow_.open(false); break;
    case ScreenId::Ansi: ansiViewer_.open(); break;
    default:
      if (ListWindow* list = listOf(s)) list->open();
      break;
  }
  helpWindow_.show(s);
}

void UiController::close(ScreenId s) {
  helpWindow_.hide();
  switch (s) {
    case ScreenId::Letter:
    case ScreenId::LetterHelp: letterWindow_.close(); break;
    case ScreenId::Ansi: ansiViewer_.close(); break;
    default:
      if (ListWindow* list = listOf(s)) list->close();
      break;
  }
  // What the screen covered: the background (and the welcome box, which
  // the next screen shows again when it leaves its rows free).
  if (mainWindow_) mainWindow_->redraw();
}

void UiController::preparePopup(ScreenId s, ScreenId below, int mode) {
  if (s == ScreenId::LittleAreaList) littleAreaList_.build(mode);
  // P takes the sender of the letter being read.
  if (s == ScreenId::Addressbook) addressbookList_.setOverViewer(below == ScreenId::Letter);
}

void UiController::openPopup(ScreenId s) {
  // A pop-up has no strip of its own; the strip of the screen below stays
  // with that screen.
  if (ListWindow* list = listOf(s)) list->open();
}

void UiController::closePopup(ScreenId s) {
  helpWindow_.hide();
  if (ListWindow* list = listOf(s)) list->close();
}

void UiController::popupDone(ScreenId s) {
  // The little area list keeps its rows while it is only shown again (C,
  // a new terminal size).
  if (s == ScreenId::LittleAreaList) {
    littleAreaList_.release();
    areaList_.syncCurrent();  // the area list's area is current again
  }
}

Action UiController::key(ScreenId s, int key) {
  switch (s) {
    case ScreenId::Letter: return letterWindow_.handleKey(key);
    case ScreenId::Ansi: ansiViewer_.handleKey(key); return Action();
    default:
      if (ListWindow* list = listOf(s)) return list->processKey(key);
      return Action();
  }
}

int UiController::take(ScreenId s) {
  if (s == ScreenId::LittleAreaList) return littleAreaList_.cursorArea();
  if (ListWindow* list = listOf(s)) list->take();
  return 1;
}

void UiController::moveList(ScreenId s, int delta) {
  ListWindow* list = listOf(s);
  if (!list) return;
  for (; delta > 0; --delta) list->move(MoveKind::LineDown);
  for (; delta < 0; ++delta) list->move(MoveKind::LineUp);
}

void UiController::showKeyHelp(ScreenId s) {
  helpWindow_.showKeyBox(s, s == ScreenId::Addressbook && addressbookList_.pickOffered());
}

void UiController::hideKeyHelp(ScreenId) {
  helpWindow_.hideKeyBox();
  restoreScreen();
}

void UiController::setAnsi(const std::string& text, const std::string& title, bool latin1) {
  ansiViewer_.setContent(text, title, latin1);
}

Action UiController::enter(ScreenId s) {
  switch (s) {
    case ScreenId::ServiceList: chooseService(); return Action();
    case ScreenId::PacketList: {
      Status opened = packetList_.activate();
      if (opened.ok())
        serviceOpened();
      else
        showStatus(opened, "Packet type not recognized");
      return Action();
    }
    case ScreenId::FileList: {
      Status opened = fileList_.activate();
      if (opened.ok())
        serviceOpened();
      else
        showStatus(opened, "Could not open file/database");
      return Action();
    }
    case ScreenId::ReplyMgr: {
      Status opened = replyMgrList_.activate();
      if (opened.ok())
        serviceOpened();
      else
        showStatus(opened, "Could not open reply information");
      return Action();
    }
    case ScreenId::AreaList: enterArea(); return Action();
    case ScreenId::LetterList: letterList_.syncCurrent(); return Action::switchTo(ScreenId::Letter);
    case ScreenId::Letter: return letterWindow_.nextLetter();
    default: return Action();
  }
}

void UiController::chooseService() {
  switch (serviceList_.chosen()) {
    case Service::Demo: {
      const Status opened = core_.openDemo();
      if (opened.ok())
        serviceOpened();
      else
        showStatus(opened, "Error in service");
      return;
    }
    case Service::Files:
      if (fileList_.configuredCount() == 0) {
        showError("No files/databases found", true);
        return;
      }
      flow_.switchTo(ScreenId::FileList);
      return;
    case Service::Packets:
      packetList_.scan();
      if (packetList_.itemCount() > 0) {
        flow_.switchTo(ScreenId::PacketList);
        return;
      }
      if (!core_.options().callReplyMgr) {
        showError("No packets found", true);
        return;
      }
      // No packets: the reply packet manager instead.
      serviceList_.pointAt('R');
      chooseService();
      return;
    case Service::Replies:
      replyMgrList_.scan();
      if (replyMgrList_.itemCount() == 0) {
        showError("No reply information found", true);
        return;
      }
      flow_.switchTo(ScreenId::ReplyMgr);
      return;
    default: return;
  }
}

void UiController::enterArea() {
  areaList_.syncCurrent();
  AreaSet* areas = core_.areas();
  if (!areas) return;
  if (areas->letterCount() == 0) {
    showInfo("No letters in this area.", 1);
    return;
  }
  areas->openLetters();
  letterList_.readSortOptions();
  flow_.switchTo(ScreenId::LetterList);
  // A letter the area list's search found: it is opened.
  const LetterSearch::Place found = core_.search().takeFound();
  if (found.area == areas->current()) {
    LetterSet& set = *core_.letters();
    for (int i = 0; i < set.count(); ++i) {
      if (set.info(i).index() != found.index) continue;
      letterList_.showLetter(i);
      flow_.enter();
      if (flow_.state() == ScreenId::Letter) letterWindow_.scrollToFound();
      return;
    }
  }
  letterList_.firstUnread();
  if (lastKey_ != 'S' && areas->unreadCount() > 0 && core_.options().skipLetterList) flow_.enter();
}

FlowHost::Leave UiController::leave(ScreenId s, bool quitNow) {
  switch (s) {
    case ScreenId::ServiceList:
      if (!quitNow && choose("Do you really want to quit Orvandel?") != 1) return Leave::Stay;
      return Leave::Go;
    case ScreenId::AreaList: return leaveService();
    case ScreenId::LetterList: core_.setLetters(nullptr); return Leave::Go;
    default: return Leave::Go;
  }
}

void UiController::serviceOpened() {
  replyChanged_ = lastreadChanged_ = false;
  flow_.enterService();
  areaList_.firstUnread();
  // What the open had to repair (a reply packet restored from its backup).
  for (const std::string& notice : core_.takeNotices()) showError(notice.c_str(), false);
  // Replies rescued from an earlier session go back into their packet's
  // reply area; leaving the packet asks to save them.
  if (addRescued_) {
    const int added = addRescuedReplies(core_);
    if (added > 0) {
      replyChanged_ = true;
      const std::string text = std::to_string(added) +
                               (added == 1 ? " rescued reply was" : " rescued replies were") +
                               " added to the reply area.";
      showError(text.c_str(), false);
    }
  }
}

FlowHost::Leave UiController::leaveService() {
  if (!saveReadStatus()) return Leave::Cancel;
  if (!saveReplies()) return Leave::Cancel;
  core_.close();
  letterWindow_.reset();
  // The packet may have changed (its status file) and a reply packet may
  // have been written: the list shows them as they are now.
  if (flow_.serviceState() == ScreenId::PacketList) packetList_.scan();
  if (flow_.serviceState() == ScreenId::ReplyMgr) replyMgrList_.scan();
  return Leave::Go;
}

bool UiController::saveReadStatus() {
  // Another reader holds the home: its packets and statistics stay as they are.
  if (!core_.homeWritable()) return true;
  const bool fromPacket = flow_.serviceState() == ScreenId::PacketList;
  const bool fromPacketOrFile = fromPacket || flow_.serviceState() == ScreenId::FileList;
  const std::string packetName = core_.session().packetName;
  // Letters of the ordinary areas, for the packet statistics.
  int total = 0, unread = 0;
  if (AreaSet* areas = core_.areas()) {
    for (int i = 0; i < areas->count(); ++i) {
      if (areas->isReplyArea(i) || areas->isPersonalArea(i)) continue;
      total += areas->letterCount(i);
      unread += areas->unreadCount(i);
    }
  }
  // A service whose status has nowhere to go is not asked about it.
  if (fromPacketOrFile && lastreadChanged_ && !core_.keepsLastread()) lastreadChanged_ = false;
  if (fromPacketOrFile && lastreadChanged_) {
    int answer = core_.options().saveLastreadPointers ? 1 : choose("Save lastread pointers?");
    if (answer == -1) return false;
    if (answer == 1) {
      Status saved = core_.saveLastread();
      if (saved.ok() && fromPacket)
        packetList_.updateStats(packetName, core_.packetTime(), total, unread);
      // A save that failed is said, with the file; the status stays as it
      // was in the packet.
      if (!saved.ok()) showError(saved.message().c_str(), true);
    }
    lastreadChanged_ = false;
    return true;
  }
  if (fromPacket) packetList_.updateStats(packetName, core_.packetTime(), total, unread);
  return true;
}

bool UiController::saveReplies() {
  if (!replyChanged_) return true;
  AreaSet* areas = core_.areas();
  if (!areas) return true;
  if (!areas->allRepliesHaveArea()) {
    if (choose("Cannot save reply in unknown area! Discard changes?") != 1) return false;
    replyChanged_ = false;
    return true;
  }
  int answer = saveRepliesUnasked_
                   ? 1
                   : choose("The content of the reply area has changed. Save new replies?");
  if (answer == 0) return true;
  if (answer == -1) return false;
  const Status saved = areas->makeReplyPacket();
  if (saved.ok()) {
    replyChanged_ = false;
    return true;
  }
  // The path and the system's reason, when the reply driver knows them.
  showError(saved.message().c_str(), true);
  saveRepliesUnasked_ = false;  // ask next time
  return false;
}

int UiController::choose(const char* question, const char* const* labels, int count) {
  const int answer = askChoice(question, labels, count);
  // The box is gone: what it covered shows again, so that a box that
  // follows (a smaller one) has nothing of it around.
  restoreScreen();
  return answer;
}

int UiController::askChoice(const char* question, const char* const* labels, int count) {
  static const char* const kYesNo[] = {"Yes", "No"};
  const std::string shown = boxText(question);
  const char* message = shown.c_str();
  if (!labels) {
    labels = kYesNo;
    count = 2;
  }
  if (count <= 0) return -1;
  const int messageLength = static_cast<int>(std::strlen(message));
  int maxLength = 0;
  for (int i = 0; i < count; ++i) {
    int n = static_cast<int>(std::strlen(labels[i]));
    if (n > maxLength) maxLength = n;
  }
  int width = (maxLength + 2) * (count + 1);
  if (messageLength + 4 > width) width = messageLength + 4;

  const Attr text = colors[ColorKey::WarningText];
  const Attr keys = colors[ColorKey::WarningKeys];
  // A new terminal size lays the screen out below the question at once, and
  // the box again in the middle of it.
  Window::ResizeAware resizeAware;
  int selected = 0;
  for (bool again = false;; again = true) {
    if (again) restoreScreen();  // the box of the old size is gone
    ShadowWindow box(7, width, Screen::lines() / 2 - 4, (Screen::cols() - width) / 2, text, nullptr,
                     0);
    box.setColor(text);
    box.putString(2, (width - messageLength) / 2, message);
    const int spacing = width / (count + 1);
    std::vector<int> column(count);
    for (int i = 0; i < count; ++i) {
      int n = static_cast<int>(std::strlen(labels[i]));
      column[i] = spacing * (i + 1) - n / 2;
      box.setColor(keys);
      box.putString(4, column[i], labels[i], 1);
      box.setColor(text);
      box.putString(4, column[i] + 1, labels[i] + (n > 0 ? 1 : 0));
    }
    for (;;) {
      box.setColor(text);
      for (int i = 0; i < count; ++i) {
        int n = static_cast<int>(std::strlen(labels[i]));
        box.putChar(4, column[i] - 1, i == selected ? '[' : ' ');
        box.putChar(4, column[i] + n, i == selected ? ']' : ' ');
      }
      box.refresh();
      int key = keyWindow_->getKey();
      if (key == KEY_RESIZE) break;  // the box again for the new size
      if (key == keyCode(Key::Enter) || key == keyCode(Key::Return)) return count - 1 - selected;
      if (key == keyCode(Key::Escape)) return -1;
      if (key == keyCode(Key::Tab) || key == KEY_RIGHT) {
        selected = (selected + 1) % count;
        continue;
      }
      if (key == KEY_LEFT) {
        selected = (selected + count - 1) % count;
        continue;
      }
      if (key > 0 && key < 256) {
        int upper = key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
        for (int i = 0; i < count; ++i) {
          int first = static_cast<unsigned char>(labels[i][0]);
          if (first >= 'a' && first <= 'z') first -= 'a' - 'A';
          if (first != 0 && first == upper) return count - 1 - i;
        }
      }
    }
  }
}

void UiController::showError(const char* message, bool redrawAll) {
  static const char* const kOk[] = {"Ok"};
  choose(message, kOk, 1);
  const ScreenId s = flow_.state();
  if (redrawAll) {
    flow_.redisplay(true);
  } else if (s == ScreenId::AreaList || s == ScreenId::LetterList) {
    listOf(s)->redraw();
  } else if (s == ScreenId::Letter) {
    letterWindow_.redraw();
  }
}

void UiController::showStatus(const Status& status, const char* fallback) {
  // A failed open leaves nothing open: the list the user came from is shown.
  core_.close();
  showError(status.message().empty() ? fallback : status.message().c_str(), true);
}

std::string UiController::boxText(const std::string& message) {
  // Text from outside (a path of the rc file, a name from a packet) never
  // reaches the terminal raw, and a long one keeps its end, which names the
  // file.
  std::string text = visibleControls(message);
  const size_t room = static_cast<size_t>(std::max(20, Screen::cols() - 8));
  if (text.size() > room) {
    const size_t head = room / 2 - 2;
    text = text.substr(0, head) + "..." + text.substr(text.size() - (room - head - 3));
  }
  return text;
}

void UiController::showInfo(const char* message, int seconds) {
  const int width = static_cast<int>(std::strlen(message)) + 6;
  ShadowWindow box(3, width, Screen::lines() / 2 - 4, (Screen::cols() - width) / 2,
                   colors[ColorKey::InfoText], nullptr, 0);
  box.putString(1, 3, message);
  box.refresh();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  flow_.redisplay(false);
}

}  // namespace orv
