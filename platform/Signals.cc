// Orvandel - platform/Signals.cc

#include "platform/Signals.h"

#include <signal.h>

namespace platform {

namespace {

volatile sig_atomic_t gSignal = 0;
volatile sig_atomic_t gCount = 0;  // signals noted
sig_atomic_t gHeld = 0;            // gCount when holdTermination was called
bool gEnding = false;              // holdTermination was called

extern "C" void noteSignal(int sig) {
  // A closed terminal may send its hangup more than once: that is one
  // request, not a second one.
  if (!(sig == SIGHUP && gSignal == SIGHUP)) gCount = gCount + 1;
  gSignal = sig;
}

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

bool terminationRequested() { return gCount > gHeld; }

void holdTermination() {
  gHeld = gCount;
  gEnding = true;
}

bool ending() { return gEnding; }

}  // namespace platform
