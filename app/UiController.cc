// Orvandel - app/UiController.cc
// Construction, screen set-up, the key loop and the System Call box.
// The screen states, dialogs and the leaving sequence are in
// UiControllerStates.cc.

#include "app/UiController.h"

#include <string>
#include <vector>

#include "app/ReplyRescue.h"
#include "config/Options.h"
#include "config/RunCommand.h"
#include "core/FatalError.h"
#include "core/FileUtil.h"
#include "drivers/DriverSet.h"
#include "mail/MailCore.h"
#include "platform/Environment.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"
#include "screen/Mouse.h"
#include "screen/SystemCallBox.h"

namespace orv {

UiController::UiController(MailCore& core)
    : core_(core),
      table_(ScreenTable::standard()),
      flow_(*this, table_),
      helpWindow_(core),
      charset_(core.options().consoleCharset == ConsoleCharset::Latin1),
      screens_(*this, core, charset_) {
  screens_.bind(table_);
  const Options& options = core.options();
  colorScheme_ = std::make_unique<ColorScheme>(options);
  screen_ = std::make_unique<Screen>(options.transparency, colorScheme_->background(),
                                     charset_.consoleLatin1());
  // Without a terminal of its own (tests) the screen that runs says it.
  charset_.setUnicodeTerminal(Screen::unicode());
  if (screen_->started()) colorScheme_->apply(*screen_);
  // For screen readers and braille displays the cursor shows where the
  // user is.
  Window::setCursorAtMarks(options.brailleFriendly);
  if (options.mouse && screen_->started()) screen_->enableMouse();
}

UiController::~UiController() { teardown(); }

void UiController::closeAllScreens() {
  helpWindow_.hide();
  for (const ScreenRow& row : table_.rows())
    if (row.view && row.view->shown()) row.view->hide();
}

void UiController::teardown() {
  if (!screen_) return;
  Window::setResizeListener(nullptr);
  Window::setTerminal(nullptr);
  Window::setCursorAtMarks(false);
  core_.setTerminal(consoleTerminal());
  // Every curses window goes before the terminal itself.
  closeAllScreens();
  backdrop_.reset();
  keyWindow_.reset();
  colorScheme_.reset();
  screen_.reset();
}

std::string UiController::rescueSession() {
  screens_.composer.storePending();  // a letter written but not yet stored
  RescueOutcome outcome = rescueReplies(core_);
  std::string notKept;
  for (const std::string& lost : outcome.lost) notKept += (notKept.empty() ? "" : "; ") + lost;
  switch (outcome.kind) {
    case RescueOutcome::Saved:
      return "The replies of this session were saved in " + outcome.where + ".";
    case RescueOutcome::Kept:
      return "The replies of this session could not be saved in their reply packet" +
             (outcome.why.empty() ? std::string() : " (" + outcome.why + ")") +
             "; they are kept in " + outcome.where + " and offered again at the next start." +
             (notKept.empty() ? std::string() : " Not kept: " + notKept + ".");
    case RescueOutcome::Failed: return "The replies of this session could not be saved: " + notKept;
    default: return std::string();
  }
}

void UiController::greet() {
  if (!core_.homeWritable()) {
    flow_.perform(Action::error(MailCore::kSharedHomeNotice, true));
    return;
  }
  std::vector<std::string> problems;
  const std::vector<KeptReply> rescued = rescuedReplies(core_.options(), &problems);
  for (const std::string& problem : problems) flow_.perform(Action::error(problem, false));
  if (rescued.empty()) return;
  // The folders as the user knows them, below the home directory.
  const std::string home = platform::environmentValue("HOME").value_or("");
  std::string folders;
  for (const KeptReply& kept : rescued) {
    const std::string folder = tildePath(kept.folder, home);
    if (folders.find(folder) == std::string::npos)
      folders += (folders.empty() ? "" : " and ") + folder;
  }
  const std::string question = std::to_string(rescued.size()) + " rescued " +
                               (rescued.size() == 1 ? "reply" : "replies") + " kept in " + folders +
                               ". Add back?";
  addRescued_ = choose(question.c_str()) == 1;
  flow_.redisplay(true);
}

void UiController::setupScreen() {
  if (!screen_->started()) fatalError("A terminal is required.");
  const int lines = Screen::lines();
  const int cols = Screen::cols();
  if (cols < 80 || lines < 24) fatalError("A screen at least 80x24 is required.");
  if (cols >= 1000) fatalError("Too much columns.");

  drawBackground();
  Window::setResizeListener(this);
  // External programs hand the terminal over through the controller.
  Window::setTerminal(this);
  core_.setTerminal(*this);
}

void UiController::drawBackground() {
  Cell background = colors[ColorKey::MainBackground];
  if (!core_.options().transparency) background |= 0xB0;
  if (!keyWindow_) keyWindow_ = std::make_unique<Window>(1, 1, 1, 1, background);
  if (!backdrop_) backdrop_ = std::make_unique<Backdrop>(core_.options().transparency);
  backdrop_->draw(flow_.state() == ScreenId::None);
}

void UiController::placeWelcome(ScreenId s) {
  if (backdrop_) backdrop_->showWelcome(table_.row(s).welcome);
}

void UiController::restoreScreen() {
  if (!screen_) return;
  Window::restageAll({backdrop_ ? backdrop_->main() : nullptr}, static_cast<unsigned long>(-1));
  // Boxes of the command that were made before the screens below were laid
  // out anew stay over them.
  if (relaidSerial_ > dispatchSerial_) Window::restageBetween(dispatchSerial_, relaidSerial_);
}

void UiController::run() {
  while (flow_.running()) {
    int key;
    if (flow_.walking()) {
      key = 'Q';
    } else {
      flow_.stopWalk();
      if (relayoutPending_) {
        relayout();
      } else if (redisplayPending_) {
        // An external program ran: the screen as it is now.
        redisplayPending_ = false;
        flow_.redisplay(false);
      }
      screen_->update();
      if (beepRequested_) {
        beepRequested_ = false;
        screen_->beep();
      }
      readingLoopKey_ = true;
      MouseEvent mouse;
      key = keyWindow_->getKeyOrMouse(mouse);
      readingLoopKey_ = false;
      // Windows made from here on belong to this key's command.
      dispatchSerial_ = Window::nextSerial();
      relaidSerial_ = 0;
      if (key == KEY_RESIZE) {
        relayout();
        continue;
      }
      // The mouse stands for a key, or has done what it does (a row
      // selected).
      if (key == keyCode(Key::Mouse) && (key = flow_.mouseKey(mouse)) == 0) continue;
    }
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    flow_.key(key);
    if (!flow_.running()) return;
    // What the drivers met on the way is told after Enter and the screens'
    // own keys.
    const bool backKey = key == keyCode(Key::CtrlH) || key == keyCode(Key::Escape) || key == 'Q' ||
                         key == KEY_BACKSPACE;
    const bool walkKey = key == keyCode(Key::AltQ) || key == keyCode(Key::AltX);
    if (!backKey && !walkKey && key != keyCode(Key::AltD)) reportDriverFailure();
  }
}

void UiController::reportDriverFailure() {
  DriverSet* drivers = core_.drivers();
  if (!drivers) return;
  const Status failure = drivers->takeFailure();
  if (!failure.ok()) flow_.perform(Action::error(failure.message(), true));
}

void UiController::runShell() { orv::runShell(*this); }

void UiController::beginSystemCall() {
  if (!screen_) return;
  handOverWithSystemCallBox(*screen_);
}

void UiController::endSystemCall() {
  if (!screen_) return;
  screen_->resume();
  // The program may have run while a screen handled its key: it is not
  // laid out anew here, only shown as it was until the key is done.
  restoreScreen();
  redisplayPending_ = true;
}

}  // namespace orv
