// Orvandel - app/UiControllerStates.cc
// The screens as the screen flow shows and hides them (each through the
// view of its row), the boxes it asks for, and the sequence that leaves an
// open service.

#include <algorithm>
#include <string>
#include <vector>

#include "app/ReplyRescue.h"
#include "app/UiController.h"
#include "config/Options.h"
#include "core/FileUtil.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/ChoiceBox.h"
#include "screen/InfoBox.h"

namespace orv {

void UiController::open(ScreenId s, bool entered) {
  placeWelcome(s);
  if (View* view = viewOf(s)) view->show(entered);
  helpWindow_.show(s);
}

void UiController::close(ScreenId s) {
  helpWindow_.hide();
  if (View* view = viewOf(s)) view->hide();
  // What the screen covered: the background (and the welcome box, which
  // the next screen shows again when it leaves its rows free).
  if (backdrop_ && backdrop_->main()) backdrop_->main()->redraw();
}

void UiController::preparePopup(ScreenId s, ScreenId below, int mode) {
  if (View* view = viewOf(s)) view->prepare(below, mode);
}

void UiController::openPopup(ScreenId s) {
  // A pop-up has no strip of its own; the strip of the screen below stays
  // with that screen.
  if (View* view = viewOf(s)) view->show(false);
}

void UiController::closePopup(ScreenId s) {
  helpWindow_.hide();
  if (View* view = viewOf(s)) view->hide();
}

void UiController::popupDone(ScreenId s) {
  if (View* view = viewOf(s)) view->release();
}

Action UiController::key(ScreenId s, int key) {
  View* view = viewOf(s);
  return view ? view->key(key) : Action::ignored();
}

Action UiController::enter(ScreenId s) {
  View* view = viewOf(s);
  return view ? view->enter() : Action();
}

int UiController::take(ScreenId s) {
  View* view = viewOf(s);
  return view ? view->pick() : -1;
}

FlowHost::Leave UiController::leave(ScreenId s, bool quitNow) {
  // Leaving the service is the controller's: it asks what is to be saved.
  if (table_.row(s).back == BackGoes::Service) return leaveService();
  View* view = viewOf(s);
  return view ? view->leave(quitNow) : Leave::Go;
}

void UiController::moveList(ScreenId s, int delta) {
  if (View* view = viewOf(s)) view->moveCursor(delta);
}

void UiController::showKeyHelp(ScreenId s) {
  helpWindow_.showKeyBox(s, screens_.addressbookList.pickOffered());
}

void UiController::hideKeyHelp(ScreenId) {
  helpWindow_.hideKeyBox();
  restoreScreen();
}

void UiController::setAnsi(const std::string& text, const std::string& title, bool latin1) {
  screens_.ansiViewer.setContent(text, title, latin1);
}

Action UiController::serviceOpened() {
  replyChanged_ = lastreadChanged_ = false;
  screens_.areaList.firstUnread();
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
  screens_.letterWindow.reset();
  // The packet may have changed (its status file) and a reply packet may
  // have been written: the list shows them as they are now.
  if (flow_.serviceState() == ScreenId::PacketList) screens_.packetList.scan();
  if (flow_.serviceState() == ScreenId::ReplyMgr) screens_.replyMgrList.scan();
  return Leave::Go;
}

bool UiController::saveReadStatus() {
  // Another reader holds the home: its packets and statistics stay as they are.
  if (!core_.homeWritable()) return true;
  const bool fromPacket = flow_.serviceState() == ScreenId::PacketList;
  const bool fromPacketOrFile = fromPacket || flow_.serviceState() == ScreenId::FileList;
  // A service whose status has nowhere to go is not asked about it.
  if (fromPacketOrFile && lastreadChanged_ && !core_.keepsLastread()) lastreadChanged_ = false;
  if (fromPacketOrFile && lastreadChanged_) {
    int answer = core_.options().saveLastreadPointers ? 1 : choose("Save lastread pointers?");
    if (answer == -1) return false;
    if (answer == 1) {
      Status saved = core_.saveLastread();
      if (saved.ok()) core_.recordPacketStats();
      // A save that failed is said, with the file; the status stays as it
      // was in the packet.
      if (!saved.ok()) flow_.perform(Action::error(saved.message(), true));
    }
    lastreadChanged_ = false;
    return true;
  }
  core_.recordPacketStats();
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
  flow_.perform(Action::error(saved.message(), true));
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
  if (View* view = viewOf(s)) view->redraw();
}

}  // namespace orv
