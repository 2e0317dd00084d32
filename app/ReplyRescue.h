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
// Where the texts go when the home has no room for them (a full disk):
// "orvandel-rescue-<user>" in the temporary directory (TMPDIR, else /tmp),
// a directory of the user's own that nobody else may enter.
std::string spareRescueFolder();
// The folders the rescue writes to and the next start looks in, in that
// order: the rescue folder of the home, then the spare one.
std::vector<std::string> rescueFolders(const Options& options);

// The largest rescue list and rescued text taken back. A list or text that
// is no regular file, or is larger, is left where it is and said once.
constexpr long long kRescueListLimit = 1LL << 20;
constexpr long long kRescuedTextLimit = 16LL << 20;

// A reply kept in a rescue folder.
struct KeptReply {
  RescuedReply reply;
  std::string folder;  // the folder its list and text are in
};
// The replies kept in the rescue folders (none when they hold none); what
// cannot be read there (a list that is no regular file, or too large) is
// said in *problems when it is given.
std::vector<KeptReply> rescuedReplies(const Options& options,
                                      std::vector<std::string>* problems = nullptr);

struct RescueOutcome {
  enum Kind {
    Nothing,  // no service open, or nothing to save
    Saved,    // the replies are in the reply packet
    Kept,     // the replies (all that could be saved) are in rescue folders
    Failed,   // not one could be saved
  };
  Kind kind = Nothing;
  std::string where;  // the reply packet, or the rescue folders (" and " between)
  std::string why;    // Kept or Failed: why the reply packet could not take them
  // Kept or Failed: each reply that could not be kept, naming what failed
  // ("/work/ov1/1.002: No such file or directory").
  std::vector<std::string> lost;
};

// Saves the replies of the open service that the core counts as unsaved
// (Nothing when there are none): into its reply packet (the packed, then
// renamed packet of the reply driver) when the home is the reader's and
// every reply has its area, else into the rescue folders: every reply whose
// text can be read is copied, into the home's rescue folder while it has
// room and into the spare one after, and the list of each folder names the
// replies it took. No list ever names a text that is not there.
RescueOutcome rescueReplies(MailCore& core);

// Adds the replies of the rescue folders that belong to the open service's
// reply packet to its reply area and removes them from the folders; the
// number added. A reply whose area the packet no longer has stays. A text
// that is no regular file, or larger than kRescuedTextLimit, is not copied:
// it leaves the list, stays in its folder, and *problems (when given) says
// so, naming its size.
int addRescuedReplies(MailCore& core, std::vector<std::string>* problems = nullptr);

}  // namespace orv
