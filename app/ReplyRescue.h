// Orvandel - app/ReplyRescue.h
// Replies are never lost: when the session ends before the replies written
// in it reached the reply packet (a hangup, a request to terminate, a fatal
// error), they are saved into it the safe way; when that cannot be done,
// their texts and headers go to the rescue folder of the home, and the next
// start offers to add them back when their packet is opened again.

#pragma once

#include <string>
#include <vector>

#include "core/RescueList.h"

namespace orv {

struct Options;
class MailCore;

// The rescue folder: "rescued" in the data directory.
std::string rescueFolderOf(const Options& options);
// The replies kept in the rescue folder (none when it holds none).
std::vector<RescuedReply> rescuedReplies(const Options& options);

struct RescueOutcome {
  enum Kind {
    Nothing,  // no service open, or nothing to save
    Saved,    // the replies are in the reply packet
    Kept,     // the replies are in the rescue folder
    Failed,   // neither could be done
  };
  Kind kind = Nothing;
  std::string where;  // the reply packet or the rescue folder; the reason when Failed
  std::string why;    // Kept: why the reply packet could not take them
};

// Saves the replies of the open service that the core counts as unsaved
// (Nothing when there are none): into its reply packet (the packed, then
// renamed packet of the reply driver) when the home is the reader's and
// every reply has its area, else into the rescue folder.
RescueOutcome rescueReplies(MailCore& core);

// Adds the replies of the rescue folder that belong to the open service's
// reply packet to its reply area and removes them from the folder; the
// number added. A reply whose area the packet no longer has stays.
int addRescuedReplies(MailCore& core);

}  // namespace orv
