// Orvandel - app/FetchCommand.cc

#include "app/FetchCommand.h"

#include <cstdio>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "net/Credentials.h"
#include "net/FetchJob.h"
#include "platform/Privacy.h"
#include "platform/Signals.h"

namespace orv {

namespace {

// Runs the BBS round trips without a screen: reads bbs.lst, picks the entries by name or takes
// them all, then works through them one at a time. Each entry gets a FetchJob that is stepped
// until it ends, with progress printed along the way. One BBS being skipped or failing leaves the
// others to run and only turns the exit status into 1.
void say(const std::string& line) {
  std::printf("%s\n", visibleControls(line).c_str());
  std::fflush(stdout);
}

}  // namespace

int runFetchCommand(const Options& options, const std::vector<std::string>& names) {
  const std::string path = joinPath(options.orvnd, "bbs.lst");
  std::string reason;
  std::optional<BbsFile> list = readBbsList(path, &reason);
  if (!list) {
    say(reason.empty() ? "There is no BBS list " + path + ": write one (man orvandel)."
                       : "The BBS list " + path + " cannot be read: " + reason + ".");
    return 1;
  }
  // Problems in the list do not stop the run; they are printed and make the exit status 1 even if
  // every fetch succeeds.
  bool failed = false;
  for (const std::string& problem : list->problems) {
    say(problem);
    failed = true;
  }
  // These pointers go into list->entries, so the list must stay alive and unchanged until the last
  // job is done.
  std::vector<const BbsEntry*> chosen;
  for (const std::string& name : names) {
    const BbsEntry* found = nullptr;
    // The search does not stop at a match, so of several entries with the same name the last one
    // is used.
    for (const BbsEntry& e : list->entries)
      if (sameNoCase(e.name, name)) found = &e;
    if (!found) {
      say(name + ": not in " + path + ".");
      failed = true;
      continue;
    }
    chosen.push_back(found);
  }
  if (names.empty())
    for (const BbsEntry& e : list->entries) chosen.push_back(&e);

  const FetchPlaces places{options.packet, options.reply};
  PasswordCache passwords;
  for (const BbsEntry* bbs : chosen) {
    if (platform::terminationRequested()) return 1;
    if (!bbs->encrypted() && !bbs->insecure) {
      say(bbs->name + ": skipped: " + bbs->url +
          " is not encrypted; add insecure=yes to its line in bbs.lst to send the password "
          "anyway.");
      failed = true;
      continue;
    }
    Login login = passwords.loginOf(*bbs);
    if (!login.refusal.empty()) say(login.refusal);
    if (!login.password) {
      say(bbs->name + ": no password: put it in ~/.netrc (machine " + bbs->host + " login " +
          (login.user.empty() ? "USER" : login.user) + " password ...).");
      failed = true;
      continue;
    }
    FetchJob job(*bbs, places, login.user, *login.password);
    // Wiped only after the job was constructed with it; the other way round the job would get an
    // erased password.
    platform::wipe(*login.password);
    std::string shown;
    while (job.step(200)) {
      // After cancel() the loop goes on stepping until the job itself reports its end, so the
      // outcome below is still printed.
      if (platform::terminationRequested()) job.cancel();
      const std::string step = job.progress().step;
      if (!step.empty() && step != shown) say(bbs->name + ": " + step);
      shown = step;
    }
    say(job.outcome().summary());
    if (!job.outcome().succeeded()) failed = true;
  }
  return failed ? 1 : 0;
}

}  // namespace orv
