// Orvandel - tests/support/Samples.h
// The small, readable sample packets shipped in samples/ (written there by
// the mksamples tool), available to tests as descriptions too.

#pragma once

#include "tests/support/BlueWavePacket.h"
#include "tests/support/HudsonBase.h"
#include "tests/support/Mbox.h"
#include "tests/support/QwkPacket.h"
#include "tests/support/QwkReplyPacket.h"

#include <string>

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

// hudson/: the Hudson message base of "Harbour Light BBS" with an AREAS.BBS
// list and LASTREAD.BBS, for the user John Doe: boards 1 Main Board,
// 2 NETMAIL (netmail with origin addresses), 3 Programming and 7 Flea
// Market (no letters); letters to John in two boards, a thread, a Latin-1
// letter, a date of the year 2000 in the nine-character form, a picture
// drawn with ANSI colour codes, and lastread pointers that leave the newest
// letters unread.
HudsonBase sampleHudsonBase();
const char* const kSampleHudsonDir = "hudson";

// mail/harbour.mbox: a Unix mailbox of John Doe with five letters in the
// usual From and To forms, one already read, a reply, a Latin-1 letter and a
// plain US-ASCII one, and a body line that had to be quoted as ">From".
Mbox sampleMbox();
const char* const kSampleMboxPath = "mail/harbour.mbox";

// up/HARBOUR.rep: the reply packet an earlier run wrote for HARBOUR.QWK (one
// reply with a quote and a tagline), and inf/HARBOUR.inf, the record through
// which the reply packet manager reopens it.
QwkReplyPacket sampleQwkReplies();
const char* const kSampleReplyPacketPath = "up/HARBOUR.rep";
const char* const kSampleInfoPath = "inf/HARBOUR.inf";

// address.bk: an address book with netmail, point and Internet addresses of
// the people who write in the samples.
std::string sampleAddressBook();
const char* const kSampleAddressBookName = "address.bk";

}  // namespace orvtest
