// Orvandel - app/UiController.h
// The screen controller: owns the terminal, the colours, the fixed windows
// and one object of every screen; runs the key loop, opens and closes the
// screens for the screen flow, asks the questions and runs the sequence that
// leaves a service.

#pragma once

#include <memory>
#include <string>

#include "core/Status.h"

#include "app/ScreenFlow.h"
#include "auxiliary/AnsiViewer.h"
#include "auxiliary/HelpWindow.h"
#include "config/RunCommand.h"
#include "letters/LetterComposer.h"
#include "letters/LetterWindow.h"
#include "letters/TaglineList.h"
#include "lists/AddressbookList.h"
#include "lists/AreaList.h"
#include "lists/FileList.h"
#include "lists/LetterList.h"
#include "lists/LittleAreaList.h"
#include "lists/PacketList.h"
#include "lists/ReplyMgrList.h"
#include "lists/ServiceList.h"
#include "screen/ColorScheme.h"
#include "screen/ResizeListener.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/Window.h"
#include "status/DisplayCharset.h"

namespace orv {

class ListWindow;
class MailCore;

class UiController : public TerminalHandover,
                     public ScreenHost,
                     public FlowHost,
                     public ResizeListener {
 public:
  // Builds the screens, the colour scheme and the Screen (curses starts
  // here) from core's options. core must outlive the controller.
  explicit UiController(MailCore& core);
  // Deletes the windows, ends curses (the terminal is restored), then the
  // screens.
  ~UiController() override;

  // Checks the terminal size (fatal below 80x24 or from 1000 columns on)
  // and draws the background, the title frame and the welcome box.
  void setupScreen();
  // A new terminal size: read by the key loop, the current screen is laid
  // out again at once; read by a question that lays itself out again (a
  // Window::ResizeAware reader), the screen below is laid out at once and
  // the question box follows; read anywhere else (a field in a list's own
  // box), the background is drawn for the new size, the open boxes are kept
  // within it and the screen is laid out again before the key loop reads its
  // next key. Below 80x24 a message waits for a larger terminal first.
  bool terminalResized() override;
  // The key loop: reads keys and hands them to the screen flow until the
  // user quits.
  void run();

  // Shows screen s (the service list at start).
  void switchTo(ScreenId s) { flow_.switchTo(s); }
  // Hands a key to the service list as if the user had typed it there (the
  // StartupService option at start).
  void startService(int key) { flow_.perform(serviceList_.handleKey(key)); }

  // ScreenHost: the boxes, the character set and the flags.
  DisplayCharset& charset() override { return charset_; }
  // The choice dialog: message with buttons (labels null: "Yes", "No").
  // Returns count - 1 - i for button i, -1 for Escape (Yes 1, No 0).
  int choose(const char* message, const char* const* labels = nullptr, int count = 2) override;
  // An error box with "Ok"; then the whole screen (redrawAll) or the
  // current screen's frame is redrawn.
  void showError(const char* message, bool redrawAll) override;
  // An information box shown for seconds; then the screen is redrawn.
  void showInfo(const char* message, int seconds) override;
  void requestBeep() override { beepRequested_ = true; }
  void redrawScreen() override { flow_.redisplay(true); }
  void setReplyChanged(bool changed) override { replyChanged_ = changed; }
  void setLastreadChanged() override { lastreadChanged_ = true; }

  // The error box for a failed open: the status's message (fallback when
  // it has none), after the core was closed; the list is shown again.
  void showStatus(const Status& status, const char* fallback);
  // A message as the boxes show it: control characters made visible, and
  // cut in the middle when it is wider than the screen.
  static std::string boxText(const std::string& message);

  // The "System Call" box around an external program (runCommand): the
  // handover of the terminal that the core and the line editor are given
  // while the screen is set up.
  void beginSystemCall() override;
  void endSystemCall() override;
  // Ends curses for good (the fatal teardown); nothing is drawn afterwards.
  void teardown();
  // The replies of the open service that are not saved yet go into the
  // reply packet, else into the rescue folder (the fatal teardown, after
  // teardown).
  std::string rescueSession();
  // What the user is told when the screen first shows: another reader on
  // the same home, replies rescued from an earlier session (which the user
  // may have added back when their packet opens).
  void greet();

  ScreenId state() const { return flow_.state(); }
  Screen& screen() { return *screen_; }
  LetterWindow& letterWindow() { return letterWindow_; }
  AreaList& areaList() { return areaList_; }
  LetterComposer& composer() { return composer_; }

  // FlowHost: the screens as the flow opens, closes and asks them.
  void open(ScreenId s, bool fromLetterList) override;
  void close(ScreenId s) override;
  void preparePopup(ScreenId s, ScreenId below, int mode) override;
  void openPopup(ScreenId s) override;
  void closePopup(ScreenId s) override;
  void popupDone(ScreenId s) override;
  Action key(ScreenId s, int key) override;
  Action enter(ScreenId s) override;
  int take(ScreenId s) override;
  Leave leave(ScreenId s, bool quitNow) override;
  void moveList(ScreenId s, int delta) override;
  void toggleTranslation() override { charset_.toggleTranslation(); }
  void setAnsi(const std::string& text, const std::string& title, bool latin1) override;
  void showKeyHelp(ScreenId s) override;
  void hideKeyHelp(ScreenId s) override;

 private:
  // The list window shown in state s, or nullptr.
  ListWindow* listOf(ScreenId s);
  // Enter on the service list: the chosen service or its list.
  void chooseService();
  // A service was opened from the current list: its area list.
  void serviceOpened();
  void enterArea();
  Leave leaveService();
  bool saveReadStatus();
  bool saveReplies();
  void closeAllScreens();
  // A letter or text the drivers could not read since the last key: the
  // error box, naming the file.
  void reportDriverFailure();
  // The main window with its title frame and the welcome box, for the
  // terminal's size now.
  void drawBackground();
  // Lays the current screen out again for the terminal's size.
  void relayout();
  // The question box of choose, until it is answered.
  int askChoice(const char* question, const char* const* labels, int count);
  // Stages every window again, oldest first over the background: after a
  // box over the screen went away, what it covered shows again.
  void restoreScreen() override;
  // The welcome box is shown below the first screens (service, packet, file
  // and reply manager lists), which leave its rows free, and nowhere else.
  void placeWelcome(ScreenId s);
  // While the terminal is smaller than 80x24 (or 1000 columns wide or
  // wider), a message on the blank screen until it has a usable size.
  void waitForUsableSize();

  MailCore& core_;
  std::unique_ptr<Screen> screen_;            // the curses terminal
  std::unique_ptr<ColorScheme> colorScheme_;  // colour table from the options
  std::unique_ptr<Window> keyWindow_;         // 1x1 at (1,1): every key is read here
  std::unique_ptr<Window> mainWindow_;        // background with the title frame
  std::unique_ptr<Window> welcomeWindow_;     // the 6x56 welcome box, while it is shown
  ScreenFlow flow_;                           // which screen is shown, the pop-ups
  HelpWindow helpWindow_;                     // key help below the lists
  int lastKey_ = 0;                           // last key of the key loop (raised)
  bool replyChanged_ = false;                 // the reply area changed
  bool lastreadChanged_ = false;              // read or marked status changed
  bool beepRequested_ = false;                // beep before the next key
  bool saveRepliesUnasked_;                   // SaveReplies, off after a failed save
  DisplayCharset charset_;                    // console charset, toggle, converted text
  bool addRescued_ = false;                   // add rescued replies when their packet opens
  bool readingLoopKey_ = false;               // the key loop waits for its key
  bool layingOut_ = false;                    // a new terminal size is being handled
  bool relayoutPending_ = false;              // the size changed outside the key loop
  unsigned long dispatchSerial_ = 0;          // first window made since the loop's last key
  unsigned long relaidSerial_ = 0;   // first window of the screens laid out anew under a question
  LetterWindow letterWindow_;        // states 7 and 8
  ServiceList serviceList_;          // state 1
  PacketList packetList_;            // state 2
  FileList fileList_;                // state 3
  ReplyMgrList replyMgrList_;        // state 4
  AreaList areaList_;                // state 5
  LetterList letterList_;            // state 6
  LittleAreaList littleAreaList_;    // state 9
  AddressbookList addressbookList_;  // state 10
  TaglineList taglineList_;          // state 11
  AnsiViewer ansiViewer_;            // state 12
  LetterComposer composer_;          // the viewer's letter writing
};

}  // namespace orv
