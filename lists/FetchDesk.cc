// Orvandel - lists/FetchDesk.cc

#include "lists/FetchDesk.h"

#include <algorithm>
#include <chrono>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "platform/Privacy.h"
#include "screen/ColorKey.h"
#include "screen/EditLine.h"
#include "screen/Keys.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/ShadowWindow.h"
#include "status/DisplayCharset.h"

namespace orv {

namespace {

// Takes BBS entries through questions, transfer and summary. load() fills the list that runAll()
// hands to run(); for each entry run() lets ready() settle consent and login, then runOne() steps
// a job in the same loop that draws its progress and reads keys. A refusal in ready() skips that
// BBS alone, while Escape in the progress box ends the whole run. Typed passwords stay in the
// cache between runs, and the outcomes of jobs go into the history.
const char* const kTitle = "Send and Fetch Mail";

// 12345678 as "12,345,678".
std::string grouped(long long n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: with 8 digits before the
    // third (6 left) and the sixth (3 left). The test of i keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// A text cut to width columns, the end marked.
std::string fitted(const std::string& text, int width) {
  const std::string shown = visibleControls(text);
  if (static_cast<int>(shown.size()) <= width) return shown;
  return shown.substr(0, static_cast<size_t>(std::max(0, width - 3))) + "...";
}

// The lines of text broken at blanks to width columns.
std::vector<std::string> wrapped(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string rest = visibleControls(text);
  while (static_cast<int>(rest.size()) > width) {
    // The search includes the column just past the line, so a word ending exactly at width stays
    // whole. Without a usable blank the text is cut hard at width; a cut at 0 would add an empty
    // line and remove nothing but blanks.
    size_t cut = rest.rfind(' ', static_cast<size_t>(width));
    if (cut == std::string::npos || cut == 0) cut = static_cast<size_t>(width);
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(cut);
    while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  }
  // Pushed even when empty, so an empty text still gives one line.
  lines.push_back(rest);
  return lines;
}

}  // namespace

FetchDesk::FetchDesk(ScreenHost& host, const Options& options)
    : host_(host),
      options_(options),
      history_(std::make_unique<FetchHistory>(joinPath(options.orvnd, "bbs.sta"))) {}

FetchDesk::~FetchDesk() = default;

std::string FetchDesk::listPath() const { return joinPath(options_.orvnd, "bbs.lst"); }

bool FetchDesk::load(std::string* message) {
  const std::string path = listPath();
  std::string reason;
  std::optional<BbsFile> list = readBbsList(path, &reason);
  // An empty reason is taken to mean that there is no list yet, and only then is the example
  // written; a list that failed to read is left as it is. Either way the entries of an earlier
  // load are dropped.
  if (!list) {
    list_ = BbsFile();
    if (!reason.empty()) {
      *message = "The BBS list " + path + " cannot be read: " + reason + ".";
      return false;
    }
    writeBbsListExample(path);
    *message = "No BBS list yet: add your BBS to " + path + " (man orvandel).";
    return false;
  }
  list_ = std::move(*list);
  if (list_.entries.empty()) {
    *message = list_.problems.empty() ? "No BBS in " + path + ": add yours (man orvandel)."
                                      : list_.problems.front();
    return false;
  }
  return true;
}

bool FetchDesk::runAll(std::string* message) {
  if (!load(message)) return false;
  // The result of run() is not passed on: true here means that the list was run, not that a packet
  // came.
  run(list_.entries);
  return true;
}

bool FetchDesk::ask(const std::string& label, std::string* text, bool masked) {
  const bool utf8 = host_.charset().unicodeTerminal();
  FieldNotes notes;
  notes.masked = masked;

  // Edited as a copy outside the loop, so the box built after a resize starts from it and *text
  // stays unchanged when the answer is Escape or empty.
  std::string typed = *text;
  Window::ResizeAware resizeAware;
  for (;;) {
    EditResult result;
    {
      const int lines = Screen::lines(), cols = Screen::cols();
      ShadowWindow box(4, 60, (lines - 4) / 2, (cols - 60) / 2, colors[ColorKey::SaveBoxBorder],
                       nullptr, colors[ColorKey::SaveBoxBorder]);
      box.setColor(colors[ColorKey::SaveBoxHeader]);
      box.putString(1, 2, fitted(label, 55));
      box.putString(2, 2, "<");
      box.putString(2, 57, ">");
      box.stage();
      result = editLine(box, 2, 3, typed, 54, colors[ColorKey::SaveBoxInput],
                        colors[ColorKey::SaveBoxInput], false, nullptr, nullptr, utf8, &notes);
    }
    if (result == EditResult::Resize) {
      host_.restoreScreen();
      continue;
    }
    host_.restoreScreen();
    const bool given = result != EditResult::Escape && !typed.empty();
    if (given) *text = typed;
    // Wiped on both ways out, as it may hold a password; the copy in *text is the caller's to
    // wipe.
    platform::wipe(typed);
    return given;
  }
}

bool FetchDesk::ready(BbsEntry& bbs, Login* login, FetchOutcome* outcome) {
  // Filled in as a failure first, so each early return below only has to add its error.
  outcome->bbs = bbs.name;
  outcome->kind = FetchOutcome::Kind::Failed;
  if (!bbs.encrypted() && !bbs.insecure) {
    const std::string question = "Send the password for " + bbs.name + " unencrypted?";
    if (host_.choose(question.c_str()) != 1) {
      outcome->error = bbs.name + ": not run: " + bbs.url + " is not encrypted.";
      return false;
    }
    std::string reason;
    // A mark that cannot be written is told but does not stop the run, since consent was given for
    // this one.
    if (!markInsecure(listPath(), bbs.name, &reason))
      host_.tell(("insecure=yes could not be added to " + listPath() + ": " + reason).c_str());
    // This changes the copy made by run(); the desk's own list keeps the old value until load()
    // reads it again.
    bbs.insecure = true;
  }
  *login = passwords_.loginOf(bbs);
  if (!login->refusal.empty()) host_.tell(login->refusal.c_str());
  if (login->user.empty() && !ask("User at " + bbs.name + ":", &login->user, false)) {
    outcome->error = bbs.name + ": not run: no user given.";
    return false;
  }
  if (!login->password) {
    // What is typed is in memory from the first key on.
    platform::Undumpable holding;
    std::string password;
    if (!ask("Password for " + login->user + " at " + bbs.name + ":", &password, true)) {
      outcome->error = bbs.name + ": not run: no password given.";
      return false;
    }
    // Kept before the login has been tried; runOne() forgets it again if the BBS refuses it.
    passwords_.keep(bbs, password);
    login->password = password;
    platform::wipe(password);
  }
  return true;
}

FetchOutcome FetchDesk::runOne(const BbsEntry& bbs, const Login& login, int index, int count,
                               bool* stopAll) {
  FetchJob job(bbs, FetchPlaces{options_.packet, options_.reply}, login.user,
               login.password.value_or(""));
  const int width = 58, height = 9;
  Window::ResizeAware resizeAware;
  std::unique_ptr<ShadowWindow> box;
  auto make = [&] {
    box.reset();
    host_.restoreScreen();
    box = std::make_unique<ShadowWindow>(
        height, width, (Screen::lines() - height) / 2, (Screen::cols() - width) / 2,
        colors[ColorKey::SaveBoxBorder], kTitle, colors[ColorKey::SaveBoxHeader]);
  };
  make();
  const int keys = Screen::inputDescriptor();
  // A time long past, so the first pass draws at once; a resize sets it again for the same reason.
  // Otherwise the box is redrawn at most about every 100 ms.
  auto drawn = std::chrono::steady_clock::time_point();
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (now - drawn > std::chrono::milliseconds(100)) {
      drawn = now;
      const FetchProgress p = job.progress();
      box->setColor(colors[ColorKey::SaveBoxHeader]);
      std::string of =
          count > 1 ? " (" + std::to_string(index + 1) + " of " + std::to_string(count) + ")" : "";
      auto row = [&](int r, const std::string& text) {
        // The added blanks, cut off at the row's width, overwrite what a longer text left behind.
        box->putString(r, 2,
                       fitted(text, width - 4) + std::string(static_cast<size_t>(width - 4), ' '),
                       width - 4);
      };
      row(2, "BBS:    " + bbs.name + of);
      row(3, "Step:   " + (p.step.empty() ? std::string("done") : p.step));
      // A negative total means that the size is not known, and only the bytes so far are shown.
      row(4, "Bytes:  " + grouped(p.bytes) +
                 (p.total >= 0 ? " of " + grouped(p.total) : std::string()));
      row(5, "Rate:   " + grouped(p.rate) + " bytes/s");
      row(7, "Esc: cancel");
      box->refresh();
    }
    // No time is spent waiting here; the loop's pause is left to job.step(), which gets the 100
    // and the input descriptor.
    const int key = box->getKeyWithin(0);
    if (key == keyCode(Key::Escape)) {
      // Leaves by break, not return, so that a cancelled job is recorded like a finished one.
      job.cancel();
      *stopAll = true;
      break;
    }
    if (key == KEY_RESIZE) {
      make();
      drawn = std::chrono::steady_clock::time_point();
      continue;
    }
    if (!job.step(100, keys)) break;
  }
  box.reset();
  host_.restoreScreen();
  FetchOutcome outcome = job.outcome();
  // Found by the wording of the error: if that text changes, this must follow, or a refused
  // password is used again on the next run.
  if (outcome.error.find("refused the login") != std::string::npos) passwords_.forget(bbs);
  history_->record(outcome);
  return outcome;
}

bool FetchDesk::run(const std::vector<BbsEntry>& bbses) {
  if (bbses.empty()) return false;
  std::vector<std::string> lines = list_.problems;
  bool received = false;
  bool stopAll = false;
  const int count = static_cast<int>(bbses.size());
  for (int i = 0; i < count && !stopAll; ++i) {
    // A copy, because ready() may mark it insecure.
    BbsEntry bbs = bbses[i];
    Login login;
    FetchOutcome outcome;
    // When ready() says no, the outcome it filled in stands and is summed up below, but does not
    // enter the history.
    if (ready(bbs, &login, &outcome)) outcome = runOne(bbs, login, i, count, &stopAll);
    if (login.password) platform::wipe(*login.password);
    if (!outcome.packet.empty()) received = true;
    lines.push_back(outcome.summary());
  }
  showSummary(lines);
  return received;
}

void FetchDesk::showSummary(const std::vector<std::string>& summary) {
  Window::ResizeAware resizeAware;
  for (;;) {
    // Width and wrapping are worked out anew on each pass, since a resize comes back here.
    const int width = std::min(76, Screen::cols() - 4);
    std::vector<std::string> lines;
    for (const std::string& s : summary)
      for (const std::string& l : wrapped(s, width - 4)) lines.push_back(l);
    const int room = Screen::lines() - 6;
    // Lines beyond the room are dropped, not scrolled: a screen of 24 shows 18, in a box of 22.
    if (static_cast<int>(lines.size()) > room) lines.resize(static_cast<size_t>(std::max(1, room)));
    const int height = static_cast<int>(lines.size()) + 4;
    int key;
    {
      ShadowWindow box(height, width, (Screen::lines() - height) / 2, (Screen::cols() - width) / 2,
                       colors[ColorKey::SaveBoxBorder], kTitle, colors[ColorKey::SaveBoxHeader]);
      box.setColor(colors[ColorKey::SaveBoxHeader]);
      for (size_t i = 0; i < lines.size(); ++i) box.putString(static_cast<int>(i) + 1, 2, lines[i]);
      box.putString(height - 2, 2, "Any key: back");
      box.refresh();
      key = box.getKey();
    }
    host_.restoreScreen();
    if (key != KEY_RESIZE) return;
  }
}

}  // namespace orv
