// Orvandel - platform/Memory.h
// Giving the pages of freed heap memory back to the system, after a step
// that built and dropped large working tables (a letter list's loading or
// sorting), so that they do not stay resident for the rest of the session.

#pragma once

namespace orv {

namespace platform {

// Returns the free pages of the heap to the system where the C library can;
// does nothing elsewhere.
void returnFreeMemory();

}  // namespace platform

}  // namespace orv
