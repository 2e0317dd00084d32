// Orvandel - tests/support/Samples.h
// The small, readable sample packets shipped in samples/ (written there by
// the mksamples tool), available to tests as descriptions too.

#pragma once

#include "tests/support/QwkPacket.h"

namespace orvtest {

// HARBOUR.QWK: four conferences of the "Harbour Light BBS" for the user
// JOHN DOE, with a welcome letter, a thread with a quote and a tagline, a
// private personal letter, a Latin-1 letter and a personal reply.
QwkPacket sampleQwkPacket();
const char* const kSampleQwkName = "HARBOUR.QWK";

}  // namespace orvtest
