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

}  // namespace platform
