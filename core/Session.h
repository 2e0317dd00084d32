// Orvandel - core/Session.h
// What the open service tells about itself: the packet's file name and the
// names the reading driver found (system, sysop, the user's login and
// alias). Kept by the mail core while the service is open.

#pragma once

#include <string>

struct Session {
  std::string packetName;  // file name of the open packet; empty when none is open
  std::string systemName;  // name of the open system ("Demo", a BBS name, ...)
  std::string sysopName;   // the system operator's name
  std::string loginName;   // the user's name on the open system
  std::string aliasName;   // the user's alias (the login name where the format has none)
};
