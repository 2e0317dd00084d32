// Orvandel - platform/StandardStreams.h
// Sending what would go to standard output to standard error for a while,
// so that a tool's own output stays clean of start-up messages.

#pragma once

namespace orv {

namespace platform {

// Flushes standard output and makes it write to standard error from now on.
// Returns a handle for restoreStandardOutput (-1 when nothing was changed).
int divertStandardOutput();
// Flushes and points standard output back where it was.
void restoreStandardOutput(int handle);

}  // namespace platform

}  // namespace orv
