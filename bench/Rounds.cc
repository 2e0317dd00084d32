// Orvandel - bench/Rounds.cc

#include "bench/Rounds.h"

#include <malloc.h>

#include <cstdio>
#include <string>

#include "bench/FetchRounds.h"
#include "bench/Floors.h"
#include "bench/RealMail.h"
#include "bench/Timing.h"
#include "config/Options.h"
#include "core/FileUtil.h"
#include "letters/BodyLayout.h"
#include "mail/AreaSet.h"
#include "mail/LetterSearch.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Files.h"
#include "tests/support/CoreHome.h"
#include "tests/support/QwkPacket.h"

using namespace orv;

namespace bench {

namespace {

// The peak resident memory of this process image in KiB (VmHWM): counted
// from the exec that started it, so the memory of the process that made the
// inputs is not in it (getrusage would carry it over the exec).
long peakKb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  }
  std::fclose(f);
  return kb;
}

// The anonymous resident memory of this process in KiB (RssAnon): the
// pages of a mapped file are not in it.
long rssAnonKb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "RssAnon: %ld kB", &kb) == 1) break;
  }
  std::fclose(f);
  return kb;
}

bool isPacket(Format f) { return f == Format::Qwk || f == Format::BlueWave; }

// The file whose plain read is the floor of the texts, and its line end.
struct TextFile {
  std::string dir;
  const char* name;
  char lineEnd;
};

TextFile textFileOf(Format f, const Inputs& inputs, CoreHome& home) {
  switch (f) {
    case Format::Qwk: return {home.downwork(), "messages.dat", static_cast<char>(0xE3)};
    case Format::BlueWave: return {home.downwork(), "BENCH.DAT", '\n'};
    case Format::Hudson: return {inputs.input(f), "msgtxt.bbs", '\r'};
    case Format::Jam: return {inputs.input(f), "area001.jdt", '\r'};
    case Format::Mailbox:
    case Format::LargeMailbox:
    case Format::RealMailbox:
    case Format::LargeRealMailbox: return {inputs.formatDir(f), "mbox", '\n'};
    case Format::Fetch: break;
  }
  return {"", "", '\n'};
}

std::string findFile(const TextFile& t) {
  std::optional<std::string> name = platform::findNameNoCase(t.dir, t.name);
  return name ? joinPath(t.dir, *name) : std::string();
}

class Rounds {
 public:
  Rounds(Format format, const Inputs& inputs, std::FILE* out)
      : format_(format), inputs_(inputs), out_(out) {
    Options& options = home_.options();
    options.set(SLOT_USER_NAME, inputShape(format).userName);
    options.set(SLOT_PERSONAL_AREA, "Yes");
    options.set(SLOT_SORT_LETTERS_BY, "Subject");
    if (format == Format::Hudson)
      options.set(SLOT_AREAS_BBS, joinPath(inputs.input(format), "AREAS.BBS"));
    if (isMailbox(format)) options.set(SLOT_UNIX_MAIL, inputs.input(format));
    if (format == Format::Jam) {
      options.set(SLOT_JAM_MSG_BASE, inputs.input(format));
      options.set(SLOT_ADDRESS, "2:240/1.5");
    }
    floorDir_ = home_.makeDir("floor");
    packetName_ = splitPath(inputs.input(format), true);
  }

  bool run(int rounds) {
    info("input_bytes", static_cast<double>(inputSize()));
    if (isLargeMailbox(format_)) {
      mutt_ = muttProgram();
      if (mutt_.empty()) info("mutt_missing", 1);
      alpine_ = alpineProgram();
      if (alpine_.empty()) info("alpine_missing", 1);
    }
    for (int r = 0; r < rounds; ++r) {
      if (!(isLargeMailbox(format_) ? startRound(r == 0) : round(r == 0))) return false;
    }
    info("peak_kb", static_cast<double>(peakKb()));
    return true;
  }

 private:
  long inputSize() const {
    if (format_ != Format::Hudson && format_ != Format::Jam)
      return fileSize(inputs_.input(format_));
    long total = 0;
    std::vector<std::string> names;
    platform::listDirectory(inputs_.input(format_), &names);
    for (const std::string& n : names) {
      long size = fileSize(joinPath(inputs_.input(format_), n));
      if (size > 0) total += size;
    }
    return total;
  }

  bool fail(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", formatTitle(format_), what.c_str());
    return false;
  }
  void sample(const char* name, double seconds) {
    std::fprintf(out_, "sample %s %.6f\n", name, seconds);
  }
  void info(const char* name, double value) { std::fprintf(out_, "info %s %.0f\n", name, value); }

  bool openService() {
    MailCore& core = home_.core();
    switch (format_) {
      case Format::Qwk:
      case Format::BlueWave: return core.openPacket(packetName_).ok();
      case Format::Hudson:
      case Format::Jam: return core.openFile(inputs_.input(format_), false).ok();
      case Format::Mailbox:
      case Format::LargeMailbox:
      case Format::RealMailbox:
      case Format::LargeRealMailbox: return core.openFile(inputs_.input(format_), true).ok();
      case Format::Fetch: break;
    }
    return false;
  }

  // One round of a large mailbox: mutt and alpine from their start to their
  // index, and the reader from opening the mailbox to its letter list,
  // sorted; then, on the real mail, a search for the word of its last
  // letter (against grep counting it) and the list in thread order.
  bool startRound(bool first) {
    if (!mutt_.empty()) {
      clearDirectory(floorDir_);
      double mutt = timeMutt(mutt_, inputs_.input(format_), floorDir_);
      if (mutt < 0) return fail("mutt did not show the mailbox");
      sample("floor_mutt", mutt);
    }
    if (!alpine_.empty()) {
      clearDirectory(floorDir_);
      double alpine = timeAlpine(alpine_, inputs_.input(format_), floorDir_);
      if (alpine < 0) return fail("alpine did not show the mailbox");
      sample("floor_alpine", alpine);
    }
    MailCore& core = home_.core();
    // The memory of the first screen, before the mailbox is opened.
    const long anonBefore = rssAnonKb();
    double start = now();
    if (!openService()) return fail("the service does not open");
    AreaSet& areas = *core.areas();
    areas.syncPersonalStatus();
    areas.openLetters(0);
    core.letters()->sort(false);
    sample("start", now() - start);
    if (first && core.letters()->count() > 0)
      info("anon_bytes_per_letter", (rssAnonKb() - anonBefore) * 1024.0 / core.letters()->count());
    if (format_ == Format::LargeRealMailbox) {
      start = now();
      core.letters()->sort(LetterSet::Order::Thread);
      sample("thread", now() - start);
      // The "/" of the letter list in number order, from its first letter:
      // every other letter is looked at before the last one holds the word.
      LetterSet& set = *core.letters();
      set.sort(LetterSet::Order::Number);
      LetterSearch search;
      search.setText(kLastLetterWord);
      start = now();
      const int found = search.findInSet(set, 0);
      sample("search", now() - start);
      if (found != set.count() - 1) return fail("the search did not find the last letter");
      double grep = timeGrep(kLastLetterWord, inputs_.input(format_));
      if (grep < 0) return fail("grep failed");
      sample("floor_grep", grep);
    }
    if (first) {
      info("areas", 1);
      info("letters", core.letters()->count());
      info("listed", core.letters()->count());
      info("text_bytes", static_cast<double>(fileSize(inputs_.input(format_))));
    }
    core.setLetters(nullptr);
    core.close();
    return true;
  }

  // One round: the floors and every step of the reader, in the order a user
  // meets them.
  bool round(bool first) {
    MailCore& core = home_.core();
    if (isPacket(format_)) {
      // Every round opens the packet as it came from the BBS, without the
      // status file that the previous round's save put into it.
      std::string packet = joinPath(home_.packetDir(), packetName_);
      if (copyFile(inputs_.input(format_), packet) != 0) return fail("cannot copy the packet");
      clearDirectory(floorDir_);
      double unpack = timeUnzip(inputs_.input(format_), floorDir_);
      if (unpack < 0) return fail("unzip failed");
      sample("floor_unpack", unpack);
      clearDirectory(floorDir_);
      double inflate = timeInflate(inputs_.input(format_));
      if (inflate >= 0) sample("floor_inflate", inflate);
    }

    // Open to a built area list: the service, the personal area's status in
    // step with the letters it duplicates, the unread count of every area
    // the list shows.
    double start = now();
    if (!openService()) return fail("the service does not open");
    AreaSet& areas = *core.areas();
    areas.syncPersonalStatus();
    long unread = 0;
    for (int k = 0; k < areas.visibleCount(); ++k)
      unread += areas.unreadCount(areas.visibleArea(k));
    const double opened = now() - start;
    sample("open", opened);

    // The letter list of the largest area, sorted by subject.
    int largest = -1;
    long letters = 0;
    int ordinary = 0;  // areas other than the personal and the reply area
    for (int i = 0; i < areas.count(); ++i) {
      if (areas.isPersonalArea(i) || areas.isReplyArea(i)) continue;
      ++ordinary;
      letters += areas.letterCount(i);
      if (largest < 0 || areas.letterCount(i) > areas.letterCount(largest)) largest = i;
    }
    if (largest < 0) return fail("no area");
    // The heap the letter list takes, letter records and their texts.
    const size_t heapBefore = mallinfo2().uordblks;
    start = now();
    areas.openLetters(largest);
    core.letters()->sort(false);
    sample("list", now() - start);
    int listed = core.letters()->count();
    const double listBytes =
        static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore);
    if (first && listed > 0) info("list_bytes_per_letter", listBytes / listed);
    // Going back to that list from a letter: the list asks for its order
    // again, in subject order and in number order.
    // Each a fraction of a millisecond: timed over many repetitions, so
    // that their ratio is not the noise of one.
    constexpr int kBackRepeats = 200;
    start = now();
    for (int k = 0; k < kBackRepeats; ++k) core.letters()->sort(LetterSet::Order::Subject);
    sample("back_subject", (now() - start) / kBackRepeats);
    core.letters()->sort(LetterSet::Order::Number);
    start = now();
    for (int k = 0; k < kBackRepeats; ++k) core.letters()->sort(LetterSet::Order::Number);
    sample("back_number", (now() - start) / kBackRepeats);
    start = now();
    core.letters()->sort(LetterSet::Order::Thread);
    sample("thread", now() - start);
    core.setLetters(nullptr);

    // The packet opened and every letter list of it shown: the header of
    // every letter, in area order (the personal area too), as a user
    // opening each area meets them.
    if (isPacket(format_)) {
      start = now();
      for (int i = 0; i < areas.count(); ++i) {
        if (areas.isReplyArea(i) || areas.letterCount(i) == 0) continue;
        areas.openLetters(i);
        core.setLetters(nullptr);
      }
      sample("headers", opened + now() - start);
    }

    // The text of every letter once (the personal area only repeats letters
    // of the other areas); every other letter is then marked read.
    double bodies = 0;
    double listsAndBodies = 0;  // the same with the letters of each area listed first
    long bodyBytes = 0;
    long shown = 0;
    for (int i = 0; i < areas.count(); ++i) {
      if (areas.isPersonalArea(i) || areas.isReplyArea(i) || areas.letterCount(i) == 0) continue;
      const double listStart = now();
      areas.openLetters(i);
      LetterSet& set = *core.letters();
      start = now();
      for (int j = 0; j < set.count(); ++j) bodyBytes += static_cast<long>(set.body(j).size());
      bodies += now() - start;
      listsAndBodies += now() - listStart;
      shown += set.count();
      for (int j = 0; j < set.count(); j += 2) set.markRead(j);
      core.setLetters(nullptr);
    }
    sample("bodies", bodies);
    sample("lists_bodies", listsAndBodies);

    // A search through every area for a text no letter holds: every
    // sender, recipient, subject and text is looked at once.
    LetterSearch search;
    search.setText("no letter holds this");
    start = now();
    const LetterSearch::Place found = search.findInAreas(core, LetterSearch::Place{});
    sample("search", now() - start);
    if (found.area >= 0) return fail("the search found a letter");

    TextFile text = textFileOf(format_, inputs_, home_);
    std::string textPath = findFile(text);
    if (textPath.empty()) return fail(std::string("no ") + text.name);
    long lines = 0;
    double read = timeLineRead(textPath, text.lineEnd, &lines);
    if (read < 0) return fail("cannot read " + textPath);
    sample("floor_read", read);

    start = now();
    bool saved = core.saveLastread().ok();
    sample("save", now() - start);
    if (!saved) return fail("saving the read status failed");
    core.close();
    if (format_ == Format::Qwk && !kludgeFlood(first)) return false;

    if (first) {
      info("areas", ordinary);
      info("letters", static_cast<double>(letters));
      info("listed", listed);
      info("shown", static_cast<double>(shown));
      info("unread", static_cast<double>(unread));
      info("body_bytes", static_cast<double>(bodyBytes));
      info("text_bytes", static_cast<double>(fileSize(textPath)));
      info("text_lines", static_cast<double>(lines));
    }
    return true;
  }

  // A letter that opens with kFloodLines kludge and QWKE lines (a hostile
  // packet of about 5 MB): its list, its text and its layout for the
  // viewer, which must take time in proportion to the lines.
  static constexpr int kFloodLines = 320000;
  bool kludgeFlood(bool first) {
    MailCore& core = home_.core();
    orvtest::QwkPacket p;
    p.conference(1, "Flood");
    std::string text = "Subject: A subject longer than the header holds\n";
    text.reserve(static_cast<size_t>(kFloodLines) * 16);
    for (int i = 0; i < kFloodLines; ++i) text += i % 2 ? "@VIA: flood\n" : "@TZ: 0000\n";
    text += "The text after the flood.\n";
    p.letter(1, "FLOOD", "ALL", "A subject longer than the", text);
    clearDirectory(home_.downwork());
    if (!orvtest::QwkPacketBuilder(p).files().writeTo(home_.downwork()))
      return fail("cannot write the flood packet");
    double start = now();
    if (!core.openService(home_.downwork()).ok()) return fail("the flood packet does not open");
    AreaSet& areas = *core.areas();
    int area = areas.count() - 1;
    areas.openLetters(area);
    LetterSet& set = *core.letters();
    const size_t length = set.count() == 1 ? set.body(0).size() : 0;
    // Laid out for the viewer, the lines hidden as the viewer hides them.
    LayoutOptions layout;
    const size_t shownLines = length > 0 ? layoutBody(set.body(0), layout).lines.size() : 0;
    sample("kludge_flood", now() - start);
    if (shownLines == 0 || shownLines > 10) return fail("the flood letter is not laid out");
    core.setLetters(nullptr);
    core.close();
    if (length < text.size()) return fail("the flood letter lost its text");
    if (first) info("flood_lines", kFloodLines);
    return true;
  }

  Format format_;
  const Inputs& inputs_;
  std::FILE* out_;
  CoreHome home_;
  std::string floorDir_;
  std::string packetName_;
  // The large mailboxes: the paths of mutt and alpine, empty when one is not
  // installed.
  std::string mutt_;
  std::string alpine_;
};

}  // namespace

int runRounds(Format format, const Inputs& inputs, int rounds, std::FILE* out) {
  if (format == Format::Fetch) return runFetchRounds(inputs, rounds, out);
  Rounds r(format, inputs, out);
  return r.run(rounds) ? 0 : 1;
}

}  // namespace bench
