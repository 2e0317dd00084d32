// Orvandel - app/UiControllerStates.cc
// The screen states of the controller: showing and hiding them, Enter and
// the back keys in each, the question, error and information boxes, and
// the sequence that leaves an open service.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/ReplyRescue.h"
#include "app/UiController.h"
#include "config/Options.h"
#include "core/AreaSet.h"
#include "core/LetterSet.h"
#include "core/FileUtil.h"
#include "core/MailCore.h"
#include "lists/ListWindow.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/ShadowWindow.h"

ListWindow* UiController::listOf(int s) {
  switch (s) {
    case ScreenServiceList: return &serviceList_;
    case ScreenPacketList: return &packetList_;
    case ScreenFileList: return &fileList_;
    case ScreenReplyMgr: return &replyMgrList_;
    case ScreenAreaList: return &areaList_;
    case ScreenLetterList: return &letterList_;
    case ScreenLittleAreaList: return &littleAreaList_;
    case ScreenAddressbook: return &addressbookList_;
    case ScreenTaglines: return &taglineList_;
    default: return nullptr;
  }
}

bool UiController::hasScreen(int s) {
  switch (s) {
    case ScreenLetter:
    case ScreenLetterHelp:
    case ScreenAnsi:
      return true;
    default:
      return listOf(s) != nullptr;
  }
}

void UiController::switchTo(int s) {
  if (!hasScreen(s)) return;  // a screen this build does not have is never entered
  hideState(state_);
  showState(s);
}

void UiController::showState(int s) {
  if (s != state_) {
    previousState_ = state_;
    state_ = s;
  }
  switch (s) {
    case ScreenServiceList:
    case ScreenPacketList:
    case ScreenFileList:
    case ScreenReplyMgr:
    case ScreenAreaList:
    case ScreenLetterList:
      currentList_ = listOf(s);
      if (currentList_) currentList_->open();
      break;
    case ScreenLetter:
      letterWindow_.open(previousState_ == ScreenLetterList);
      break;
    case ScreenLetterHelp:
      letterWindow_.open(false);
      break;
    case ScreenAnsi:
      ansiViewer_.open();
      break;
    case ScreenLittleAreaList:
    case ScreenAddressbook:
    case ScreenTaglines:
      if (ListWindow* list = listOf(s)) showPopup(s, list);
      break;
    default:
      break;
  }
  helpWindow_.show(state_);
}

void UiController::showPopup(int s, ListWindow* list) {
  showState(previousState_);  // the screen underneath is opened again first
  previousState_ = state_;
  state_ = s;
  currentList_ = list;
  list->open();
  if (modalLoop_) {
    modalLoop_ = false;
    run();  // returns when Enter or Back of the pop-up ends it
  }
}

void UiController::hideState(int s) {
  helpWindow_.hide();
  switch (s) {
    case ScreenServiceList:
    case ScreenPacketList:
    case ScreenFileList:
    case ScreenReplyMgr:
    case ScreenAreaList:
    case ScreenLetterList:
      if (ListWindow* list = listOf(s)) list->close();
      break;
    case ScreenLetter:
    case ScreenLetterHelp:
      letterWindow_.close();
      break;
    case ScreenAnsi:
      ansiViewer_.close();
      break;
    case ScreenLittleAreaList:
      areaList_.syncCurrent();  // the area list's area is current again
      [[fallthrough]];
    case ScreenAddressbook:
    case ScreenTaglines:
      if (currentList_) currentList_->close();
      hideState(previousState_);  // the screen underneath goes too
      break;
    default:
      break;
  }
  if (mainWindow_) mainWindow_->redraw();
  if (welcomeWindow_) welcomeWindow_->redraw();
}

void UiController::redisplay(bool keepViewerMode) {
  if (!keepViewerMode && state_ == ScreenLetter) previousState_ = ScreenLittleAreaList;
  switchTo(state_);
}

void UiController::toggleTranslation() {
  charset_.toggleTranslation();
  redisplay(false);
}

int UiController::pickArea(int mode) {
  littleAreaList_.build(mode);
  chosenArea_ = -1;
  switchTo(ScreenLittleAreaList);  // runs its own key loop while it is shown
  return chosenArea_;
}

void UiController::showAnsi(const std::string& text, const std::string& title, bool latin1) {
  ansiViewer_.setContent(text, title, latin1);
  switchTo(ScreenAnsi);
}

void UiController::stepLetterList(int delta) {
  letterList_.move(delta > 0 ? MoveKind::LineDown : MoveKind::LineUp);
}

void UiController::areaListKey(int key) { areaList_.processKey(key); }

bool UiController::enter() {
  switch (state_) {
    case ScreenServiceList:
      switch (serviceList_.activate()) {
        case SERVICE_OPENED: enterAreaList(); break;
        case SERVICE_NO_PACKETS: showError("No packets found", true); break;
        case SERVICE_NO_FILES: showError("No files/databases found", true); break;
        case SERVICE_NO_REPLIES: showError("No reply information found", true); break;
        case SERVICE_ERROR: showStatus(serviceList_.failure(), "Error in service"); break;
        default: break;
      }
      return false;
    case ScreenPacketList: {
      Status opened = packetList_.activate();
      if (opened.ok())
        enterAreaList();
      else
        showStatus(opened, "Packet type not recognized");
      return false;
    }
    case ScreenFileList: {
      Status opened = fileList_.activate();
      if (opened.ok())
        enterAreaList();
      else
        showStatus(opened, "Could not open file/database");
      return false;
    }
    case ScreenReplyMgr: {
      Status opened = replyMgrList_.activate();
      if (opened.ok())
        enterAreaList();
      else
        showStatus(opened, "Could not open reply information");
      return false;
    }
    case ScreenAreaList:
      enterArea();
      return false;
    case ScreenLetterList:
      letterList_.syncCurrent();
      switchTo(ScreenLetter);
      return false;
    case ScreenLetter:
      letterWindow_.nextLetter();
      return false;
    case ScreenLetterHelp:
      back();
      return false;
    case ScreenLittleAreaList:
      chosenArea_ = littleAreaList_.cursorArea();
      back();
      return true;
    case ScreenAddressbook:
    case ScreenTaglines:
      if (currentList_) currentList_->processKey(10);  // the list takes its entry
      back();
      return true;
    default:
      return false;
  }
}

void UiController::enterArea() {
  areaList_.syncCurrent();
  AreaSet* areas = core_.areas();
  if (!areas || areas->letterCount() == 0) return;
  areas->openLetters();
  letterList_.readSortOptions();
  switchTo(ScreenLetterList);
  letterList_.firstUnread();
  if (lastKey_ != 'S' && areas->unreadCount() > 0 && core_.options().skipLetterList)
    enter();
}

bool UiController::back() {
  switch (state_) {
    case ScreenServiceList:
      return quitQuestion();
    case ScreenPacketList:
    case ScreenFileList:
    case ScreenReplyMgr:
      switchTo(ScreenServiceList);
      return false;
    case ScreenAreaList:
      leaveService();
      return false;
    case ScreenLetterList:
      core_.setLetters(nullptr);
      switchTo(ScreenAreaList);
      return false;
    case ScreenLetter:
      switchTo(ScreenLetterList);
      return false;
    case ScreenLetterHelp:
    case ScreenAnsi:
      switchTo(previousState_);
      return false;
    case ScreenLittleAreaList:
      littleAreaList_.release();
      [[fallthrough]];
    case ScreenAddressbook:
    case ScreenTaglines:
      switchTo(previousState_);
      modalLoop_ = true;
      return true;
    default:
      return false;
  }
}

bool UiController::quitQuestion() {
  if (!quitNow_ && choose("Do you really want to quit Orvandel?") != 1) {
    redisplay(true);
    return false;
  }
  hideState(ScreenServiceList);
  return true;
}

void UiController::enterAreaList() {
  replyChanged_ = lastreadChanged_ = false;
  serviceState_ = state_;
  if (!hasScreen(ScreenAreaList)) {
    // Without an area list there is nothing to show of the service: it is
    // closed again, so that no service stays open in the lists before it.
    core_.close();
    return;
  }
  switchTo(ScreenAreaList);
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

bool UiController::leaveService() {
  if (!saveReadStatus()) return false;
  if (!saveReplies()) {
    toServices_ = quitNow_ = false;
    redisplay(true);
    return false;
  }
  core_.close();
  letterWindow_.reset();
  // The packet may have changed (its status file) and a reply packet may
  // have been written: the list shows them as they are now.
  if (serviceState_ == ScreenPacketList) packetList_.scan();
  if (serviceState_ == ScreenReplyMgr) replyMgrList_.scan();
  switchTo(serviceState_);
  return true;
}

bool UiController::saveReadStatus() {
  // Another reader holds the home: its packets and statistics stay as they are.
  if (!core_.homeWritable()) return true;
  const bool fromPacket = serviceState_ == ScreenPacketList;
  const bool fromPacketOrFile = fromPacket || serviceState_ == ScreenFileList;
  const std::string packetName = core_.session().packetName;
  // Letters of the ordinary areas, for the packet statistics.
  int total = 0, unread = 0;
  if (AreaSet* areas = core_.areas()) {
    const int current = areas->current();
    for (int i = 0; i < areas->count(); ++i) {
      areas->select(i);
      if (areas->isReplyArea() || areas->isPersonalArea()) continue;
      total += areas->letterCount();
      unread += areas->unreadCount();
    }
    areas->select(current);
  }
  // A service whose status has nowhere to go is not asked about it.
  if (fromPacketOrFile && lastreadChanged_ && !core_.keepsLastread()) lastreadChanged_ = false;
  if (fromPacketOrFile && lastreadChanged_) {
    int answer = core_.options().saveLastreadPointers
                     ? 1
                     : choose("Save lastread pointers?");
    if (answer == -1) {
      toServices_ = quitNow_ = false;
      redisplay(true);
      return false;
    }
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
  if (areas->makeReplyPacket()) {
    replyChanged_ = false;
    return true;
  }
  // The path and the system's reason, when the reply driver knows them.
  const Status why = core_.takeSaveFailure();
  showError(why.ok() ? "Unable to save new replies!" : why.message().c_str(), true);
  saveRepliesUnasked_ = false;  // ask next time
  return false;
}

int UiController::choose(const char* question, const char* const* labels, int count) {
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

  int selected = 0;
  for (;;) {
    box.setColor(text);
    for (int i = 0; i < count; ++i) {
      int n = static_cast<int>(std::strlen(labels[i]));
      box.putChar(4, column[i] - 1, i == selected ? '[' : ' ');
      box.putChar(4, column[i] + n, i == selected ? ']' : ' ');
    }
    box.refresh();
    int key = keyWindow_->getKey();
    if (key == 10 || key == 13) break;
    if (key == KeyEscape) return -1;
    if (key == 9 || key == KEY_RIGHT) {
      selected = (selected + 1) % count;
      continue;
    }
    if (key == KEY_LEFT) {
      selected = (selected + count - 1) % count;
      continue;
    }
    if (key > 0 && key < 256) {
      int upper = key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
      int match = -1;
      for (int i = 0; i < count && match < 0; ++i) {
        int first = static_cast<unsigned char>(labels[i][0]);
        if (first >= 'a' && first <= 'z') first -= 'a' - 'A';
        if (first != 0 && first == upper) match = i;
      }
      if (match >= 0) {
        selected = match;
        break;
      }
    }
  }
  return count - 1 - selected;
}

void UiController::showError(const char* message, bool redrawAll) {
  static const char* const kOk[] = {"Ok"};
  choose(message, kOk, 1);
  if (redrawAll) {
    redisplay(true);
  } else if ((state_ == ScreenAreaList || state_ == ScreenLetterList) && currentList_) {
    currentList_->redraw();
  } else if (state_ == ScreenLetter) {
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
  redisplay(false);
}
