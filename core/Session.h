// Orvandel - core/Session.h
// What the open service tells about itself: the packet's file name and the
// names the reading driver found (system, sysop, the user's login and
// alias). Kept by the mail core while the service is open.

#pragma once

#include <string>
#include <vector>

#include "core/Status.h"

namespace orv {

// What the open service is. Drivers ask for it: a packet reopened from the
// reply manager (Reply) builds no personal area.
enum class ServiceKind : int {
  None = 0,    // nothing open
  Packet = 1,  // an offline mail packet
  File = 2,    // a mail file or message base
  Reply = 3,   // a reply packet reopened from the reply manager
  Demo = 4,    // the built-in Demo service
};

struct Session {
  ServiceKind kind = ServiceKind::None;  // what is open
  std::string packetName;                // file name of the open packet; empty when none is open
  std::string systemName;                // name of the open system ("Demo", a BBS name, ...)
  std::string sysopName;                 // the system operator's name
  std::string loginName;                 // the user's name on the open system
  std::string aliasName;  // the user's alias (the login name where the format has none)
  // The mailbox (a mail file or a Maildir) a mail file service opens; empty
  // for every other service. One of a directory of mailboxes may be other
  // than the one the UnixMail option names.
  std::string mailbox;
  // Things the user has to be told about an open that succeeded (a reply
  // packet restored from its backup): drivers add them, the screens take them.
  std::vector<std::string> notices;
};

}  // namespace orv
