// Orvandel - core/ControllerRef.h
// The program-wide reference to the screen controller, and the little the
// code outside the screens needs from it: handing the terminal to an external
// program and back, and ending curses before a fatal error is reported.

#pragma once

#include <string>

namespace orv {

class ProgramController {
 public:
  virtual ~ProgramController() = default;

  // Hands the terminal to the console before an external program runs
  // (shows the "System Call" box, ends curses mode for the time being).
  virtual void beginSystemCall() = 0;
  // Takes the terminal back after the external program and redraws the
  // current screen.
  virtual void endSystemCall() = 0;
  // Ends curses and restores the terminal for good, so that a message can be
  // written on a normal console. Nothing is drawn afterwards. Called once, by
  // fatalError, after the reference has been cleared.
  virtual void teardown() = 0;
  // Saves what the user would lose when the program ends now: the replies
  // written in this session that are not yet in the reply packet. Called by
  // fatalError after teardown; returns what to tell the user on the console
  // (empty when there was nothing to save).
  virtual std::string rescueSession() { return std::string(); }

 protected:
  ProgramController() = default;
  ProgramController(const ProgramController&) = delete;
  ProgramController& operator=(const ProgramController&) = delete;
};

// Sets the reference: the controller while it exists, nullptr before it is
// built and after it is gone. The controller is borrowed, not owned.
void setControllerRef(ProgramController* controller);
// The controller, or nullptr when none exists.
ProgramController* controllerRef();

}  // namespace orv
