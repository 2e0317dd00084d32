// Orvandel - platform/ExitCleanup.cc

#include "platform/ExitCleanup.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace orv {

namespace {

// Armed steps in the order they were armed. Never destroyed, so that steps
// owned by objects with static storage can still unregister at exit.
std::vector<ExitCleanup*>& registry() {
  static auto* steps = new std::vector<ExitCleanup*>;
  return *steps;
}

void unregister(ExitCleanup* step) {
  auto& steps = registry();
  steps.erase(std::remove(steps.begin(), steps.end(), step), steps.end());
}

}  // namespace

ExitCleanup::~ExitCleanup() { run(); }

void ExitCleanup::arm(std::function<void()> action) {
  if (armed_) unregister(this);
  action_ = std::move(action);
  armed_ = true;
  registry().push_back(this);
}

void ExitCleanup::run() {
  if (!armed_) return;
  disarm();
  std::function<void()> action = std::move(action_);
  action_ = nullptr;
  if (action) action();
}

void ExitCleanup::disarm() {
  if (!armed_) return;
  armed_ = false;
  unregister(this);
}

void ExitCleanup::runAll() {
  auto& steps = registry();
  while (!steps.empty()) steps.back()->run();
}

}  // namespace orv
