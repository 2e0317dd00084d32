// Orvandel - app/UiControllerStates.cc
// The screens as the screen flow shows and hides them (each through the
// view of its row), the boxes it asks for, and the sequence that leaves an
// open service.

#include <algorithm>
#include <string>
#include <vector>

#include "app/ReplyRescue.h"
#include "app/UiController.h"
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
  screens_.areaList.firstUnread();
  // What the open had to repair (a reply packet restored from its backup).
  Action next;
  for (const std::string& notice : core_.takeNotices())
    next = next.then(Action::error(notice, false));
  // Replies rescued from an earlier session go back into their packet's
  // reply area; leaving the packet asks to save them.
  if (!addRescued_) return next;
  return next.then(Action::call([this] {
    std::vector<std::string> problems;
    const int added = addRescuedReplies(core_, &problems);
    Action told;
    for (const std::string& problem : problems) told = told.then(Action::error(problem, false));
    if (added <= 0) return told;
    core_.rescuedRepliesAdded(added);
    // The reply area's row shows its new count at once.
    screens_.areaList.refreshRows();
    return told.then(Action::error(
        std::to_string(added) + (added == 1 ? " rescued reply was" : " rescued replies were") +
            " added to the reply area.",
        false));
  }));
}

int UiController::answer(const SaveDue& due) {
  switch (due.kind) {
    case SaveDue::Kind::Unasked: return 1;
    case SaveDue::Kind::Ask:
    case SaveDue::Kind::Discard: return choose(due.text);
    default: return 0;
  }
}

FlowHost::Leave UiController::leaveService() {
  const int status = answer(core_.readStatusDue());
  if (status == -1) return Leave::Cancel;
  // A save that failed is said, with the file; leaving goes on.
  if (const Status saved = core_.leaveReadStatus(status == 1); !saved.ok())
    flow_.perform(Action::error(saved.message(), true));
  if (!leaveReplies()) return Leave::Cancel;
  core_.close();
  screens_.letterWindow.reset();
  // The packet may have changed (its status file) and a reply packet may
  // have been written: the list shows them as they are now.
  if (flow_.serviceState() == ScreenId::PacketList) screens_.packetList.scan();
  if (flow_.serviceState() == ScreenId::ReplyMgr) screens_.replyMgrList.scan();
  return Leave::Go;
}

bool UiController::leaveReplies() {
  const SaveDue due = core_.repliesDue();
  const int given = answer(due);
  if (due.kind == SaveDue::Kind::Discard) {
    if (given != 1) return false;
    core_.discardReplies();
    return true;
  }
  // No to replies that were rescued from an earlier session would lose them
  // for good: that is said and asked first.
  if (given == 0 && core_.unsaved().rescuedReplies() > 0)
    return choose(MailCore::kDropRescuedQuestion) == 1;
  if (given != 1) return given == 0;  // No goes on unsaved, Escape stays
  const Status saved = core_.saveRepliesOnLeaving();
  if (saved.ok()) return true;
  // The path and the system's reason, when the reply driver knows them.
  flow_.perform(Action::error(saved.message(), true));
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

int UiController::keyAt(ScreenId s, int row, int col) {
  if (View* view = viewOf(s))
    if (const int key = view->keyAt(row, col)) return key;
  // A pop-up has no strip: the one below belongs to the screen below.
  return table_.row(s).popup ? 0 : helpWindow_.keyAt(row, col);
}

bool UiController::selectAt(ScreenId s, int row, int col) {
  View* view = viewOf(s);
  return view && view->selectAt(row, col);
}

void UiController::redraw(ScreenId s) {
  if (View* view = viewOf(s)) view->redraw();
}

}  // namespace orv
