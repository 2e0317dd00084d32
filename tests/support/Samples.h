// Orvandel - tests/support/Samples.h
// The small, readable sample packets shipped in samples/ (written there by
// the mksamples tool), available to tests as descriptions too.

#pragma once

#include "tests/support/BlueWavePacket.h"
#include "tests/support/QwkPacket.h"

namespace orvtest {

// HARBOUR.QWK: four conferences of the "Harbour Light BBS" for the user
// JOHN DOE, with a welcome letter, a thread with a quote and a tagline, a
// private personal letter, a Latin-1 letter and a personal reply.
QwkPacket sampleQwkPacket();
const char* const kSampleQwkName = "HARBOUR.QWK";

// NORTHWND.MO1: a zipped Blue Wave packet of "Northwind Point BBS" for the
// user JOHN DOE (alias JOHNNY): a netmail area, an echo with a thread, an
// Origin line and a point address, a Latin-1 letter, a read-only
// announcement area, an Internet mail area and an area without letters.
BlueWavePacket sampleBlueWavePacket();
const char* const kSampleBlueWaveName = "NORTHWND.MO1";

}  // namespace orvtest
