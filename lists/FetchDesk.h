// Orvandel - lists/FetchDesk.h
// Sending and fetching mail on the screen: the BBS list read from the mail
// directory, the questions before a BBS is run (a password, sending it
// unencrypted), the progress box while it runs (live: the terminal may
// change size, Escape cancels at once) and the summary box at the end.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/BbsList.h"
#include "net/Credentials.h"
#include "net/FetchHistory.h"
#include "net/FetchJob.h"

namespace orv {

struct Options;
class ScreenHost;

class FetchDesk {
 public:
  // host asks the questions; both must outlive the desk.
  FetchDesk(ScreenHost& host, const Options& options);
  ~FetchDesk();
  FetchDesk(const FetchDesk&) = delete;
  FetchDesk& operator=(const FetchDesk&) = delete;

  // Reads the BBS list again. False, with the message for the error box,
  // when it lists no BBS (a missing list gets the example written first).
  bool load(std::string* message);
  const std::vector<BbsEntry>& entries() const { return list_.entries; }
  // What the file's lines that could not be used say.
  const std::vector<std::string>& problems() const { return list_.problems; }
  const FetchHistory& history() const { return *history_; }
  std::string listPath() const;

  // Runs bbses one after the other, then shows the summary box; true when
  // a packet came.
  bool run(const std::vector<BbsEntry>& bbses);
  // Runs the BBS list's entries, all of them (the problems of the file lead
  // the summary); false when there is none, with *message.
  bool runAll(std::string* message);

 private:
  // The questions before bbs runs; false, with *outcome, when it does not.
  bool ready(BbsEntry& bbs, Login* login, FetchOutcome* outcome);
  // Asks for a line of text in a box (masked for a password); false on
  // Escape or nothing typed.
  bool ask(const std::string& label, std::string* text, bool masked);
  // Runs one job with the progress box; *stopAll when Escape was pressed.
  FetchOutcome runOne(const BbsEntry& bbs, const Login& login, int index, int count, bool* stopAll);
  void showSummary(const std::vector<std::string>& lines);

  ScreenHost& host_;
  const Options& options_;
  BbsFile list_;
  PasswordCache passwords_;  // asked once a run, in memory only
  std::unique_ptr<FetchHistory> history_;
};

}  // namespace orv
