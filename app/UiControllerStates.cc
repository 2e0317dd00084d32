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
#include "screen/ChoiceBox.h"
#include "screen/InfoBox.h"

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
  if (backdrop_ && backdrop_->main()) backdrop_->main()->redraw();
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
    case ScreenId::ServiceList: return serviceList_.enter();
    case ScreenId::PacketList: return packetList_.enter();
    case ScreenId::FileList: return fileList_.enter();
    case ScreenId::ReplyMgr: return replyMgrList_.enter();
    case ScreenId::AreaList: return areaList_.enter();
    case ScreenId::LetterList: return letterList_.enter();
    case ScreenId::Letter: return letterWindow_.nextLetter();
    default: return Action();
  }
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

Action UiController::serviceOpened() {
  replyChanged_ = lastreadChanged_ = false;
  areaList_.firstUnread();
  // What the open had to repair (a reply packet restored from its backup).
  Action next;
  for (const std::string& notice : core_.takeNotices())
    next = next.then(Action::error(notice, false));
  // Replies rescued from an earlier session go back into their packet's
  // reply area; leaving the packet asks to save them.
  if (!addRescued_) return next;
  return next.then(Action::call([this] {
    const int added = addRescuedReplies(core_);
    if (added <= 0) return Action();
    replyChanged_ = true;
    return Action::error(std::to_string(added) +
                             (added == 1 ? " rescued reply was" : " rescued replies were") +
                             " added to the reply area.",
                         false);
  }));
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
    int answer = core_.options().saveLastreadPointers ? 1 : choose("Save lastread pointers?");
    if (answer == -1) return false;
    if (answer == 1) {
      Status saved = core_.saveLastread();
      if (saved.ok() && fromPacket)
        packetList_.updateStats(packetName, core_.packetTime(), total, unread);
      // A save that failed is said, with the file; the status stays as it
      // was in the packet.
      if (!saved.ok()) flow_.perform(Action::error(saved.message(), true));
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
  flow_.perform(Action::error(why.ok() ? "Unable to save new replies!" : why.message(), true));
  saveRepliesUnasked_ = false;  // ask next time
  return false;
}

int UiController::choose(const char* question, const char* const* labels, int count) {
  return ChoiceBox(*keyWindow_, [this] { restoreScreen(); }).ask(question, labels, count);
}

void UiController::showError(const std::string& message) {
  ChoiceBox(*keyWindow_, [this] { restoreScreen(); }).tell(message);
}

void UiController::showNotice(const std::string& message, int seconds) {
  showInfoBox(message, seconds);
}

void UiController::redraw(ScreenId s) {
  if (s == ScreenId::AreaList || s == ScreenId::LetterList)
    listOf(s)->redraw();
  else if (s == ScreenId::Letter)
    letterWindow_.redraw();
}

}  // namespace orv
