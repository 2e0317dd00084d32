// Orvandel - mail/MailCore.h
// The application object: the configuration, the Unpacker and the one
// service that can be open at a time (its directory listing, drivers, areas
// and the letters of the area whose letter list is shown), what it holds
// unsaved and the questions leaving it asks, and the packet statistics.

#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/Session.h"
#include "core/Status.h"
#include "drivers/DriverContext.h"
#include "mail/LetterSearch.h"
#include "mail/UnsavedChanges.h"

namespace orv {

class AreaSet;
struct Options;
class DirListing;
class DriverSet;
class LetterSet;
class StatsFile;
class TerminalHandover;
class Unpacker;

class MailCore : public AreaLookup {
 public:
  // A core on the options of a run whose data and work directories are made
  // (downwork, upwork and infwork set). "options" must remain live while
  // the core is in use; the core only reads them.
  explicit MailCore(const Options& options);
  ~MailCore() override;
  MailCore(const MailCore&) = delete;
  MailCore& operator=(const MailCore&) = delete;

  // The version text (versionText of OmitSystem and the system's name),
  // built once by the constructor: the tear line of written letters.
  const std::string& version() const { return version_; }

  const Options& options() const { return options_; }
  // What the open service tells about itself; its drivers fill it in.
  Session& session() { return session_; }
  const Session& session() const { return session_; }
  Unpacker& unpacker() const { return *unpacker_; }
  // Who hands the terminal over while an external program (an archiver, the
  // editor) runs: the screens, which set themselves here while they own the
  // terminal; the console's own handover before and after.
  void setTerminal(TerminalHandover& terminal);
  TerminalHandover& terminal() const { return *terminal_; }
  ServiceKind kind() const { return session_.kind; }
  // Modification time of the open packet file, taken when it was opened.
  std::time_t packetTime() const { return packetTime_; }

  // The open service; nullptr when none is open.
  DirListing* listing() const { return listing_.get(); }
  DriverSet* drivers() const { return drivers_.get(); }
  AreaSet* areas() const { return areas_.get(); }
  // The letters of the area whose letter list is shown, or nullptr.
  LetterSet* letters() const { return letters_.get(); }
  // The text last searched for and the letter a search found.
  LetterSearch& search() { return search_; }
  // Replaces the letter set (nullptr deletes it: the letter list was left).
  void setLetters(std::unique_ptr<LetterSet> letters);

  // Every open answers OK or why it failed, in the reader's words and naming
  // the file: the texts below, a packet too large to unpack, or what a
  // driver found damaged ("Could not get reply. (MYBBS.rep)"). A failed
  // open leaves no service open.

  // Opens the packet fileName of the packet directory; "Could not uncompress
  // packet" or "Packet type not recognized" when it fails.
  Status openPacket(const std::string& fileName);
  // Opens a message base directory, or the directory of a mail file (a
  // regular file, or a Maildir folder) when isFile; "Could not open
  // file/database".
  Status openFile(const std::string& path, bool isFile);
  // Reopens a reply packet through its information file of the inf
  // directory; "Could not open reply information".
  Status openReply(const std::string& infoName);
  // Opens the Demo service; "Error in service".
  Status openDemo();
  // The common last step of every open: lists the directory, detects the
  // format, builds the drivers and the areas. NotFound when no format was
  // recognised.
  Status openService(const std::string& directory);
  // Closes the open service (and deletes a letter set that is left).
  void close();
  // What the open service holds that is not saved yet; the area set and the
  // letter sets count the changes, a service starts with none.
  const UnsavedChanges& unsaved() const { return unsaved_; }
  UnsavedChanges& unsaved() { return unsaved_; }

  // Leaving the open service asks about the read status first, then about
  // the replies; the screens ask what is due and hand the answer back.

  // The read status: Nothing while another reader holds the home, for a
  // service that is no packet and no mail file or message base, for one
  // that cannot keep its status, and when no state changed; else Unasked
  // with SaveLastreadPointers, or Ask kSaveStatusQuestion.
  SaveDue readStatusDue() const;
  // After the read status's question (save: answered Yes, or due Unasked):
  // saves the status (what saveLastread answers), then records the packet
  // statistics when it was saved or nothing was due (not after No, not
  // after a failed save); the changes count as settled. Nothing happens
  // while another reader holds the home.
  Status leaveReadStatus(bool save);
  // The replies: Nothing when none changed; Discard kUnknownAreaQuestion when
  // a reply is meant for no area of the service; else Unasked while
  // SaveReplies holds, or Ask kSaveRepliesQuestion.
  SaveDue repliesDue() const;
  // Writes the reply packet on leaving (answered Yes, or due Unasked): OK,
  // or the reply driver's reason; after a failure leaving asks for the rest
  // of the run, even with SaveReplies.
  Status saveRepliesOnLeaving();
  // Lets the changed replies go (Discard answered Yes): leaving asks no more.
  void discardReplies();
  // n replies of the rescue folder were added to the reply area: they count
  // as rescued until the reply packet is written.
  void rescuedRepliesAdded(int n) { unsaved_.repliesRescued(n); }
  // Asked after No to kSaveRepliesQuestion while rescued replies are not
  // saved: Yes lets them go, No and Escape stay.
  static constexpr const char* kDropRescuedQuestion =
      "The rescued replies would be lost. Leave without saving them?";
  // Saving the replies now, before leaving: Nothing without a reply driver
  // or without replies; Refused kUnknownAreaRefusal when a reply is meant for
  // no area of the service; else Ask kOverwriteQuestion.
  SaveDue saveRepliesNowDue() const;
  // Writes the reply packet now: OK, or "Unable to save replies!" naming the
  // file when the reply driver does.
  Status saveRepliesNow();

  static constexpr const char* kSaveStatusQuestion = "Save lastread pointers?";
  static constexpr const char* kUnknownAreaQuestion =
      "Cannot save reply in unknown area! Discard changes?";
  static constexpr const char* kSaveRepliesQuestion =
      "The content of the reply area has changed. Save new replies?";
  static constexpr const char* kUnknownAreaRefusal = "Cannot save reply in unknown area!";
  static constexpr const char* kKeptStatusNotice =
      "Packet is read-only: its read status is kept by the reader";
  static constexpr const char* kOverwriteQuestion =
      "This will overwrite any existing replies. Continue?";

  // Writes the reading driver's status file and puts it back into the packet,
  // which keeps its modification time. OK when written or nothing to write;
  // a refusal of the driver as it gave it ("The JAM base NAME is in use by
  // another program"); else "Could not save lastread pointers" naming the
  // file and the reason. A packet that cannot be written (read-only, or in a
  // read-only packet directory) is left alone: the status goes to a file of
  // the reader's own in the inf directory, taken at the next open of the
  // packet, and the answer (Refused) says so: kKeptStatusNotice naming the
  // packet.
  Status saveLastread();
  // True when the open service can keep its read status (see
  // MailDriver::keepsLetterStatus); false with no service open.
  bool keepsLastread() const;

  // The packet statistics, read from their file when first asked for (the
  // packet list shows them).
  StatsFile& stats();
  // Records the letters and the unread letters of the ordinary areas (not
  // the reply or the personal area) of the open packet, under its name and
  // the time it had when it was opened. Nothing for a service that is no
  // packet of the packet directory.
  void recordPacketStats();
  // Writes the statistics back when they were read, and forgets them (the
  // next stats() reads the file again); the end of the run.
  void saveStats();

  // Things the user has to be told about an open that succeeded (a reply
  // packet restored from its backup): drivers add them, the screens show and
  // take them.
  void notice(const std::string& message) { session_.notices.push_back(message); }
  std::vector<std::string> takeNotices() {
    std::vector<std::string> out;
    out.swap(session_.notices);
    return out;
  }

  // What the user is told when another reader holds the home: at start, and
  // when a reply or a change to the home is refused.
  static constexpr const char* kSharedHomeNotice =
      "Another Orvandel is using this home: nothing is saved in this one.";
  static constexpr const char* kSharedHomeRefusal =
      "Another Orvandel is using this home: replies cannot be written.";
  // False while another reader holds the home: nothing the reader writes
  // there (replies, read status, statistics, records) may be written.
  bool homeWritable() const { return homeWritable_; }
  // Removes what a run killed while it saved a reply packet left in the
  // reply directory: the unfinished packet under its temporary name (the
  // last character "~"), which never replaced the packet. Only while the
  // home is this reader's (another one may be saving); the number removed.
  int removeUnfinishedReplyPackets();
  void setHomeWritable(bool writable);

  // The directory the open service is read from (the unpacked packet); ""
  // with no service open.
  std::string serviceDirectory() const;

  // What the drivers of the open service are given; firstArea is their first
  // global area.
  DriverContext driverContext(int firstArea);
  // The first area of the open service named name (AreaLookup).
  int areaNamed(const std::string& name) const override;

 private:
  // Deletes the letters, areas, drivers and listing of an open service.
  void releaseService();

  std::string version_;
  std::time_t packetTime_ = 0;
  const Options& options_;
  Session session_;
  std::unique_ptr<Unpacker> unpacker_;
  TerminalHandover* terminal_;
  std::unique_ptr<DirListing> listing_;
  std::unique_ptr<DriverSet> drivers_;
  std::unique_ptr<AreaSet> areas_;
  std::unique_ptr<LetterSet> letters_;
  std::unique_ptr<StatsFile> stats_;  // read by the first stats(), written when it goes
  bool homeWritable_ = true;
  bool replySaveFailed_ = false;  // a save on leaving failed: SaveReplies asks from then on
  bool keptAside_ = false;        // the last save kept the status in the reader's own file
  UnsavedChanges unsaved_;        // of the open service
  LetterSearch search_;
};

}  // namespace orv
