// Orvandel - core/ControllerRef.cc

#include "core/ControllerRef.h"

namespace orv {

namespace {

// Keeps the one pointer that setControllerRef stores and controllerRef returns; null until set.
ProgramController* current = nullptr;

}  // namespace

void setControllerRef(ProgramController* controller) { current = controller; }

ProgramController* controllerRef() { return current; }

}  // namespace orv
