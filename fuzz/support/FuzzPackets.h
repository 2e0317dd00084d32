// Orvandel - fuzz/support/FuzzPackets.h
// Small well-formed inputs made with the test builders: the seeds of the
// fuzz targets, and the fixed packets that the reply-side and status-file
// targets open around the file they vary.

#pragma once

#include <string>
#include <vector>

#include "fuzz/support/FuzzInput.h"

namespace fuzzpackets {

using Files = std::vector<fuzzinput::File>;

// Variant v of each kind (0, 1, ...; an empty list past the last one).
Files qwkPacket(int v);
Files blueWavePacket(int v);
Files hudsonBase(int v);
Files jamBase(int v);  // a directory of JAM bases: general and netmail
std::string mailbox(int v);
Files qwkReplyPacket(int v);       // the files of MYBBS.rep (MYBBS.msg)
Files blueWaveReplyPacket(int v);  // the files of MYBBS.new
std::string statusFile(int v);     // MYBBS.xti for qwkPacket(0)
std::string demoReplyFile(int v);  // demo.drs
std::string infoFile(int v);       // an information file with its container
std::string rcFile(int v);
std::string ansiText(int v);
std::string letterText(int v);
Files userFiles(int v);    // address book, taglines, statistics, quote header
std::string rescueList();  // the list of a rescue folder with two replies
std::string arjHeaders();  // the headers of an arj archive of one file

}  // namespace fuzzpackets
