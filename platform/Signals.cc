// Orvandel - platform/Signals.cc

#include "platform/Signals.h"

#include <signal.h>

namespace orv {

namespace platform {

namespace {

volatile sig_atomic_t gSignal = 0;
bool gEnding = false;  // holdTermination was called

extern "C" void noteSignal(int sig) { gSignal = sig; }

}  // namespace

void catchTermination() {
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a waiting key read returns at once
  ::sigaction(SIGHUP, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

int terminationSignal() { return gSignal; }

bool terminationRequested() { return !gEnding && gSignal != 0; }

void holdTermination() { gEnding = true; }

bool ending() { return gEnding; }

}  // namespace platform

}  // namespace orv
