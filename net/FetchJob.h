// Orvandel - net/FetchJob.h
// The round trip with one BBS: every reply packet waiting in the reply
// directory for it is sent, and moved to up/sent/ once the BBS took it;
// then the new packet is fetched under a temporary name, checked to be a
// packet and only then put in the packet directory under a free name.
// The job is moved on by its caller a little at a time, so that a screen
// stays live and a cancel takes effect at once.

#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/BbsList.h"
#include "platform/Privacy.h"

namespace orv {

class Transfer;
class TransferSession;

// Where the job reads and writes.
struct FetchPlaces {
  std::string down;  // the packet directory
  std::string up;    // the reply directory; sent reply packets go to up/sent
};

// What the progress box shows.
struct FetchProgress {
  std::string step;      // "connecting", "logging in", "sending NAME.REP", ...
  long long bytes = 0;   // of the step's file so far
  long long total = -1;  // its size when known
  long long rate = 0;    // bytes a second
};

// What came of one BBS.
struct FetchOutcome {
  enum class Kind : int {
    Received,   // a new packet is in the packet directory
    NoMail,     // the BBS had nothing new (a notice, not an error)
    Failed,     // error says why
    Cancelled,  // the user stopped it
  };
  std::string bbs;
  Kind kind = Kind::Failed;
  std::vector<std::string> sent;  // reply packets the BBS took, as they were named
  std::string replyNote;          // what the BBS said of them, when it said anything
  std::string packet;             // the new packet's name in the packet directory
  long long size = 0;             // its size
  std::string error;              // in plain words, naming the BBS and what to do

  // True for Received and NoMail.
  bool succeeded() const { return kind == Kind::Received || kind == Kind::NoMail; }
  // One line for the summary: "MYBBS: sent MYBBS.REP; received MYBBS.QWK (12,345 bytes)".
  std::string summary() const;
  // The result in short, for a list: "received MYBBS.QWK", "no new mail",
  // "cancelled", or the error without the BBS's name.
  std::string shortResult() const;
};

class FetchJob {
 public:
  // The round trip with bbs as user with password (both copied; the copy
  // is wiped when the job ends).
  FetchJob(const BbsEntry& bbs, const FetchPlaces& places, const std::string& user,
           const std::string& password);
  ~FetchJob();
  FetchJob(const FetchJob&) = delete;
  FetchJob& operator=(const FetchJob&) = delete;

  // Moves the job on, waiting at most waitMs for the network (or for
  // wakeFd to be readable, when it is not -1); true while it is not done.
  bool step(int waitMs, int wakeFd = -1);
  // Stops at once: the partial packet is removed, a reply packet the BBS
  // did not take yet stays where it was.
  void cancel();
  bool done() const { return state_ == State::Done; }

  const BbsEntry& bbs() const { return bbs_; }
  FetchProgress progress() const;
  const FetchOutcome& outcome() const { return outcome_; }

  // The reply packets of the BBS name in dir (NAME.REP, or NAME.NEW of a
  // Blue Wave BBS, in any letter case), as they are named there.
  static std::vector<std::string> replyPackets(const std::string& dir, const std::string& name);
  // The first of NAME.QWK, NAME.QW1 ... NAME.QW9, NAME.Q10 ... that nothing
  // in dir is named (letter case ignored); for another name (a Blue Wave
  // packet, NAME.SU1) the same with its last character counted on. Empty
  // when none is free.
  static std::string freePacketName(const std::string& dir, const std::string& wanted);

 private:
  enum class State : int { Start, Login, Reply, Download, Confirm, Done };

  void next();
  void beginLogin();
  void afterLogin();
  void beginReply();
  void afterReply();
  void beginDownload();
  void afterDownload();
  void beginConfirm();
  void afterConfirm();
  void finish(FetchOutcome::Kind kind, const std::string& error = std::string());
  // The transfer's failure in plain words; what: what was tried; body:
  // what the server answered when it is not in the transfer's memory.
  std::string failureText(const Transfer& t, const std::string& what,
                          const std::string* body = nullptr) const;
  void removePartial();
  // The address of a request: the BBS's URL with tail.
  std::string address(const std::string& tail) const;
  void start(std::unique_ptr<Transfer> transfer, const std::string& step);

  platform::Undumpable undumpable_;  // no core dump while the password is held
  BbsEntry bbs_;
  FetchPlaces places_;
  std::string user_;
  std::string password_;
  std::string token_;  // the API's login token
  std::unique_ptr<TransferSession> session_;
  std::unique_ptr<Transfer> transfer_;
  State state_ = State::Start;
  std::vector<std::string> replies_;  // reply packets to send
  size_t replyIndex_ = 0;
  std::string partial_;  // the temporary download file
  std::string step_;     // the step shown
  std::chrono::steady_clock::time_point stepStart_;
  FetchOutcome outcome_;
};

}  // namespace orv
