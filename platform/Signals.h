// Orvandel - platform/Signals.h
// A hangup (the terminal window closed) or a request to terminate must not
// kill the reader on the spot: the work directory would stay behind. The
// signal is only noted; the key reader then ends the program through the
// fatal-error path, which cleans up.

#pragma once

namespace orv {

namespace platform {

// Installs the handlers for SIGHUP and SIGTERM. Programs run later get the
// default actions again (handlers do not survive exec).
void catchTermination();

// The signal noted since catchTermination, or 0.
int terminationSignal();

// True when a hangup or request to terminate arrived and the program has
// not yet taken its end in hand (see holdTermination): long loops stop
// early, and a program the reader waits for is ended.
bool terminationRequested();
// The program now ends on purpose and in order, saving the user's replies
// on the way: from here on terminationRequested is false, whatever signals
// still arrive (a closing terminal may send more than one), so that the
// programs the saving needs can run to their end.
void holdTermination();
// True once holdTermination was called: the program is on its way out.
bool ending();

}  // namespace platform

}  // namespace orv
