// Orvandel - app/UiController.h
// The screen controller: owns the terminal, the colours, the fixed windows,
// one object of every screen and the screen table bound to them; runs the
// key loop, opens and closes the screens for the screen flow through their
// rows, asks for the boxes (drawn by screen/) and runs the sequence that
// leaves a service.

#pragma once

#include <memory>
#include <string>

#include "core/Status.h"

#include "app/ScreenFlow.h"
#include "app/ScreenSet.h"
#include "auxiliary/HelpWindow.h"
#include "config/RunCommand.h"
#include "screen/Backdrop.h"
#include "screen/ColorScheme.h"
#include "screen/ResizeListener.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/ScreenTable.h"
#include "screen/Window.h"
#include "status/DisplayCharset.h"

namespace orv {

class MailCore;
struct SaveDue;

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
  void startService(int key) { flow_.perform(screens_.serviceList.key(key)); }

  // ScreenHost: the question box, the character set and the beep.
  DisplayCharset& charset() override { return charset_; }
  // The choice dialog: message with buttons (labels null: "Yes", "No").
  // Returns count - 1 - i for button i, -1 for Escape (Yes 1, No 0).
  int choose(const char* message, const char* const* labels = nullptr, int count = 2) override;
  void requestBeep() override { beepRequested_ = true; }

  // The "System Call" box around an external program (runCommand); after
  // it the screen shows again what it showed, and the current screen is
  // laid out anew before the next key.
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
  LetterWindow& letterWindow() { return screens_.letterWindow; }
  AreaList& areaList() { return screens_.areaList; }
  LetterComposer& composer() { return screens_.composer; }

  // FlowHost: the screens as the flow opens, closes and asks them, each
  // through the view of its row.
  void open(ScreenId s, bool entered) override;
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
  void showError(const std::string& message) override;
  void showNotice(const std::string& message, int seconds) override;
  void redraw(ScreenId s) override;
  Action serviceOpened() override;
  void runShell() override;
  int keyAt(ScreenId s, int row, int col) override;
  bool selectAt(ScreenId s, int row, int col) override;

 private:
  // The screen object of s's row (null for None).
  View* viewOf(ScreenId s) const { return table_.row(s).view; }
  // Asks what the core says is due on leaving the open service, the read
  // status first, then the replies; Cancel when the user stays.
  Leave leaveService();
  bool leaveReplies();
  // The answer to what is due: 1 (Yes) when it is saved unasked, 0 when
  // nothing is due, else the question box's (-1 for Escape).
  int answer(const SaveDue& due);
  void closeAllScreens();
  // A letter or text the drivers could not read since the last key: the
  // error box, naming the file.
  void reportDriverFailure();
  // The main window with its title frame and the welcome box, for the
  // terminal's size now.
  void drawBackground();
  // Lays the current screen out again for the terminal's size.
  void relayout();
  // Stages every window again, oldest first over the background: after a
  // box over the screen went away, what it covered shows again.
  void restoreScreen() override;
  // The welcome box is shown below the screens whose row says so (they
  // leave its rows free), and nowhere else.
  void placeWelcome(ScreenId s);

  MailCore& core_;
  std::unique_ptr<Screen> screen_;            // the curses terminal
  std::unique_ptr<ColorScheme> colorScheme_;  // colour table from the options
  std::unique_ptr<Window> keyWindow_;         // 1x1 at (1,1): every key is read here
  std::unique_ptr<Backdrop> backdrop_;        // background, title frame, welcome box
  ScreenTable table_;                         // the rows, bound to screens_
  ScreenFlow flow_;                           // which screen is shown, the pop-ups
  HelpWindow helpWindow_;                     // key help below the lists
  bool beepRequested_ = false;                // beep before the next key
  DisplayCharset charset_;                    // console charset, toggle, converted text
  bool addRescued_ = false;                   // add rescued replies when their packet opens
  bool readingLoopKey_ = false;               // the key loop waits for its key
  bool layingOut_ = false;                    // a new terminal size is being handled
  bool relayoutPending_ = false;              // the size changed outside the key loop
  bool redisplayPending_ = false;             // an external program ran outside the key loop
  unsigned long dispatchSerial_ = 0;          // first window made since the loop's last key
  unsigned long relaidSerial_ = 0;  // first window of the screens laid out anew under a question
  ScreenSet screens_;               // one object of every screen
};

}  // namespace orv
