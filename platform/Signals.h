// Orvandel - platform/Signals.h
// A hangup (the terminal window closed) or a request to terminate must not
// kill the reader on the spot: the work directory would stay behind. The
// signal is only noted; the key reader then ends the program through the
// fatal-error path, which cleans up.

#pragma once

namespace platform {

// Installs the handlers for SIGHUP and SIGTERM. Programs run later get the
// default actions again (handlers do not survive exec).
void catchTermination();

// The signal noted since catchTermination, or 0.
int terminationSignal();

// True when a hangup or request to terminate arrived that the program has
// not yet taken in hand (see holdTermination): long loops stop early, and a
// program the reader waits for is ended.
bool terminationRequested();
// The program now ends because of the signals noted so far, on purpose and
// in order (saving the user's replies on the way): until another signal
// arrives, terminationRequested is false, so the programs that saving needs
// can run.
void holdTermination();
// True once holdTermination was called: the program is on its way out.
bool ending();

}  // namespace platform
