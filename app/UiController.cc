// Orvandel - app/UiController.cc
// Construction, screen set-up, the key loop and the System Call box.
// The screen states, dialogs and the leaving sequence are in
// UiControllerStates.cc.

#include "app/UiController.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/ReplyRescue.h"
#include "config/Options.h"
#include "config/RunCommand.h"
#include "core/FatalError.h"
#include "core/Version.h"
#include "drivers/DriverSet.h"
#include "mail/MailCore.h"
#include "platform/Environment.h"
#include "screen/ColorKey.h"
#include "screen/Keys.h"

namespace orv {

UiController::UiController(MailCore& core)
    : core_(core),
      flow_(*this),
      helpWindow_(core),
      saveRepliesUnasked_(core.options().saveReplies),
      charset_(core.options().consoleCharset == ConsoleCharset::Latin1),
      letterWindow_(core, *this),
      serviceList_(core.options()),
      packetList_(*this, core),
      fileList_(core),
      replyMgrList_(*this, core),
      areaList_(*this, core, letterWindow_),
      letterList_(*this, core, letterWindow_),
      littleAreaList_(*this, core),
      addressbookList_(*this, core, letterWindow_),
      taglineList_(core.options()),
      ansiViewer_(charset_),
      composer_(core, *this, letterWindow_, taglineList_) {
  letterWindow_.setActions(&composer_);
  const Options& options = core.options();
  colorScheme_ = std::make_unique<ColorScheme>(options);
  screen_ = std::make_unique<Screen>(options.transparency, colorScheme_->background(),
                                     charset_.consoleLatin1());
  // Without a terminal of its own (tests) the screen that runs says it.
  charset_.setUnicodeTerminal(Screen::unicode());
  if (screen_->started()) colorScheme_->apply(*screen_);
}

UiController::~UiController() { teardown(); }

void UiController::closeAllScreens() {
  helpWindow_.hide();
  for (int s = static_cast<int>(ScreenId::ServiceList); s <= static_cast<int>(ScreenId::Ansi); ++s)
    if (ListWindow* list = listOf(static_cast<ScreenId>(s)))
      if (list->isOpen()) list->close();
  if (letterWindow_.isOpen()) letterWindow_.close();
  if (ansiViewer_.isOpen()) ansiViewer_.close();
}

void UiController::teardown() {
  if (!screen_) return;
  Window::setResizeListener(nullptr);
  Window::setTerminal(nullptr);
  core_.setTerminal(consoleTerminal());
  // Every curses window goes before the terminal itself.
  closeAllScreens();
  welcomeWindow_.reset();
  mainWindow_.reset();
  keyWindow_.reset();
  colorScheme_.reset();
  screen_.reset();
}

std::string UiController::rescueSession() {
  composer_.storePending();  // a letter written but not yet stored
  if (!replyChanged_ || !core_.areas()) return std::string();
  replyChanged_ = false;
  RescueOutcome outcome = rescueReplies(core_);
  switch (outcome.kind) {
    case RescueOutcome::Saved:
      return "The replies of this session were saved in " + outcome.where + ".";
    case RescueOutcome::Kept:
      return "The replies of this session could not be saved in their reply packet" +
             (outcome.why.empty() ? std::string() : " (" + outcome.why + ")") +
             "; they are kept in " + outcome.where + " and offered again at the next start.";
    case RescueOutcome::Failed:
      return "The replies of this session could not be saved: " + outcome.where;
    default: return std::string();
  }
}

void UiController::greet() {
  if (!core_.homeWritable()) {
    showError(MailCore::kSharedHomeNotice, true);
    return;
  }
  const std::vector<RescuedReply> rescued = rescuedReplies(core_.options());
  if (rescued.empty()) return;
  // The folder as the user knows it, below the home directory.
  std::string folder = rescueFolderOf(core_.options());
  const std::string home = platform::environmentValue("HOME").value_or("");
  if (!home.empty() && folder.compare(0, home.size() + 1, home + "/") == 0)
    folder = "~" + folder.substr(home.size());
  const std::string question = std::to_string(rescued.size()) + " rescued " +
                               (rescued.size() == 1 ? "reply" : "replies") + " kept in " + folder +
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
  const int lines = Screen::lines();
  const int cols = Screen::cols();
  Cell background = colors[ColorKey::MainBackground];
  if (!core_.options().transparency) background |= 0xB0;

  if (!keyWindow_) keyWindow_ = std::make_unique<Window>(1, 1, 1, 1, background);

  mainWindow_ = std::make_unique<Window>(0, 0, 0, 0, background);
  char title[64];
  std::snprintf(title, sizeof title, "%s Offline Mail Reader %d.%02d", kProductName, kVersionMajor,
                kVersionMinor);
  mainWindow_->drawFrame(colors[ColorKey::MainBorder], title,
                         colors[ColorKey::MainBackground] | ATTR_BOLD);
  mainWindow_->setColor(colors[ColorKey::MainBottomSeparator]);
  mainWindow_->drawSeparator(lines - 5, cols - 2);
  mainWindow_->stage();

  // The welcome box is laid out again for the new size when it is shown.
  if (welcomeWindow_ || flow_.state() == ScreenId::None) {
    welcomeWindow_.reset();
    placeWelcome(ScreenId::ServiceList);
  }
}

void UiController::placeWelcome(ScreenId s) {
  const bool shown = s == ScreenId::ServiceList || s == ScreenId::PacketList ||
                     s == ScreenId::FileList || s == ScreenId::ReplyMgr;
  if (!shown) {
    welcomeWindow_.reset();
    return;
  }
  if (welcomeWindow_) {
    welcomeWindow_->redraw();
    return;
  }
  welcomeWindow_ =
      std::make_unique<Window>(6, 56, 2, Screen::cols() / 2 - 28, colors[ColorKey::WelcomeBorder]);
  welcomeWindow_->drawBorder();
  welcomeWindow_->setColor(colors[ColorKey::WelcomeHeader]);
  welcomeWindow_->putString(1, 8, "Welcome to Orvandel Offline Mail Reader!");
  welcomeWindow_->setColor(colors[ColorKey::WelcomeText]);
  welcomeWindow_->putString(3, 2, "Offline mail: QWK and Blue Wave packets, Hudson");
  welcomeWindow_->putString(4, 2, "message bases and Unix mailboxes, read at leisure.");
  welcomeWindow_->stage();
}

void UiController::restoreScreen() {
  if (!screen_) return;
  Window::restageAll({mainWindow_.get()}, static_cast<unsigned long>(-1));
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
      if (relayoutPending_) relayout();
      screen_->update();
      if (beepRequested_) {
        beepRequested_ = false;
        screen_->beep();
      }
      readingLoopKey_ = true;
      key = keyWindow_->getKey();
      readingLoopKey_ = false;
      // Windows made from here on belong to this key's command.
      dispatchSerial_ = Window::nextSerial();
      relaidSerial_ = 0;
      if (key == KEY_RESIZE) {
        relayout();
        continue;
      }
    }
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    lastKey_ = key;
    if (key == keyCode(Key::AltD)) {
      runShell(*this);
      continue;
    }
    flow_.key(key);
    if (!flow_.running()) return;
    // What the drivers met on the way is told after Enter and the screens'
    // own keys.
    const bool backKey = key == keyCode(Key::CtrlH) || key == keyCode(Key::Escape) || key == 'Q' ||
                         key == KEY_BACKSPACE;
    if (!backKey && key != keyCode(Key::AltQ) && key != keyCode(Key::AltX)) reportDriverFailure();
  }
}

void UiController::reportDriverFailure() {
  DriverSet* drivers = core_.drivers();
  if (!drivers) return;
  const Status failure = drivers->takeFailure();
  if (!failure.ok()) showError(failure.message().c_str(), true);
}

void UiController::beginSystemCall() {
  if (!screen_) return;
  screen_->clearScreen();
  {
    const int width = 15;
    Window box(3, width, 0, (Screen::cols() - width) / 2, colors[ColorKey::SystemCallHeader]);
    box.drawBorder();
    box.putString(1, 2, "System Call");
    box.refresh();
    box.showCursor(1);
    screen_->placeCursor(4, 0);
    screen_->suspend();
  }
}

void UiController::endSystemCall() {
  if (!screen_) return;
  screen_->resume();
  flow_.redisplay(false);
}

}  // namespace orv
