// Orvandel - platform/ExitCleanup.h
// A clean-up step that has to happen however the program ends: in order when
// its owner goes, or from fatalError when the program ends before that (the
// owners are then never destroyed, and may still be under construction).

#pragma once

#include <functional>

namespace orv {

class ExitCleanup {
 public:
  // Nothing to do until arm is called.
  ExitCleanup() = default;
  // Runs the action when it has not run yet.
  ~ExitCleanup();
  ExitCleanup(const ExitCleanup&) = delete;
  ExitCleanup& operator=(const ExitCleanup&) = delete;

  // Registers action, to run exactly once. The object must stay where it is
  // while armed. An action that was armed before is replaced.
  void arm(std::function<void()> action);
  // Runs the action now, when it is armed, and unregisters it.
  void run();
  // Unregisters the action without running it.
  void disarm();
  bool armed() const { return armed_; }

  // Runs every armed action, the most recently armed first. Used on the way
  // out of the program when the owners will not be destroyed.
  static void runAll();

 private:
  std::function<void()> action_;
  bool armed_ = false;
};

}  // namespace orv
