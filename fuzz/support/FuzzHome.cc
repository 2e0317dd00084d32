// Orvandel - fuzz/support/FuzzHome.cc

#include "fuzz/support/FuzzHome.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "config/Options.h"
#include "core/FatalError.h"
#include "core/FileUtil.h"
#include "letters/BodyLayout.h"
#include "mail/AreaSet.h"
#include "mail/LetterSearch.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "status/DisplayCharset.h"

using namespace orv;

namespace fuzz {

namespace {

// Gives the fuzz targets one temporary directory tree and one mail core for the whole process,
// emptied for each input and then driven through an open service. The order is reset(), changes to
// the options, put() and openAndWalk(); reset() comes first because it wipes both files and
// options. A fatal error leaves the walk as a FatalEnd before its final close(), so the next
// reset() closes the core.
std::string rootToRemove;

// The process may stand inside the tree, since reset() changes into it, so it moves to / first; if
// that fails, the tree stays.
void removeRoot() {
  if (!rootToRemove.empty()) {
    if (chdir("/") != 0) return;
    platform::removeTree(rootToRemove);
  }
}

// A null message becomes an empty one, since a std::string must not be built from a null pointer.
[[noreturn]] void throwFatal(const char* message) { throw FatalEnd{message ? message : ""}; }

// Parents stand before their children because the constructor creates the directories in this
// order.
const char* const kDirs[] = {"orvnd", "orvnd/down",    "orvnd/up",    "orvnd/save",  "orvnd/inf",
                             "work",  "work/downwork", "work/upwork", "work/infwork"};

}  // namespace

Home& Home::get() {
  static Home* home = new Home();  // lives to the end of the process
  return *home;
}

Home::Home() {
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvfuzzXXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable buffer with its own
  // terminator.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  root_ = buf.data();
  rootToRemove = root_;
  // Registered after rootToRemove was constructed, so the handler runs before that string is
  // destroyed.
  std::atexit(removeRoot);
  for (const char* d : kDirs) platform::makePrivateDirectory(path(d));
  setFatalErrorHook(throwFatal);
  setDefaults();
  core_ = new MailCore(options_);
}

std::string Home::path(const std::string& relative) const { return root_ + "/" + relative; }

void Home::setDefaults() {
  Options& c = options_;
  // Assigning a fresh Options drops what the last target set, while the object the core was built
  // from stays the same.
  c = Options();
  c.set(SLOT_HOME, root_);
  c.set(SLOT_ORVND, path("orvnd"));
  c.set(SLOT_PACKET, path("orvnd/down"));
  c.set(SLOT_REPLY, replyDir());
  c.set(SLOT_SAVE, path("orvnd/save"));
  c.set(SLOT_INF, infDir());
  c.set(SLOT_WORK, path("work"));
  c.set(SLOT_ADDRESSBOOK, path("orvnd/address.bk"));
  c.set(SLOT_TAGLINES, path("orvnd/taglines"));
  c.set(SLOT_STATISTICS, path("orvnd/stats"));
  c.downwork = downwork();
  c.upwork = upwork();
  c.infwork = path("work/infwork");
  c.set(SLOT_USER_NAME, "John Doe");
  c.set(SLOT_TO_ALL, "All");
  c.set(SLOT_PERSONAL_AREA, nullptr);
  c.set(SLOT_STRIP_SOFT_CR, nullptr);
  c.set(SLOT_UNIX_MAIL, nullptr);
  c.set(SLOT_HUDSON_MSG_BASE, nullptr);
}

void Home::reset() {
  core_->close();
  if (chdir(root_.c_str()) != 0) std::abort();
  for (const char* d : kDirs) {
    std::string p = path(d);
    std::vector<std::string> names;
    if (!platform::listDirectory(p, &names)) continue;
    for (const std::string& n : names) {
      std::string entry = joinPath(p, n);
      // A directory stays only under an entry of kDirs without a slash: work/downwork survives
      // here, but a directory inside work/downwork goes with its contents.
      if (!platform::isRegularEntry(entry) && platform::isDirectory(entry) &&
          std::string(d).find('/') == std::string::npos)
        continue;  // the subdirectories of orvnd and work stay
      platform::removeTree(entry);
    }
  }
  setDefaults();
}

bool Home::put(const std::string& dir, const std::string& name, const std::string& data) {
  auto f = platform::openFile(joinPath(dir, name), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f.get()) == data.size();
  // Buffered data may fail only at the close, so both results count; release() keeps the smart
  // pointer from closing the file again.
  return std::fclose(f.release()) == 0 && ok;
}

bool Home::put(const std::string& dir, const std::vector<fuzzinput::File>& files) {
  for (const fuzzinput::File& f : files)
    if (!put(dir, f.name, f.data)) return false;
  return true;
}

bool openAndWalk(const std::string& dir, bool isFile) {
  MailCore& core = Home::get().core();
  if (!core.openFile(dir, isFile).ok()) return false;
  walkOpenService();
  return true;
}

void walkOpenService() {
  MailCore& core = Home::get().core();
  AreaSet* areas = core.areas();
  if (!areas) return;
  DisplayCharset charset;
  for (int a = 0; a < areas->count(); ++a) {
    (void)areas->name(a);
    (void)areas->title(a);
    (void)areas->unreadCount(a);
    areas->openLetters(a);
    LetterSet* letters = core.letters();
    if (!letters) continue;
    letters->sort(false);
    // Thread stands at both ends, so it is also sorted into from the sender order.
    for (LetterSet::Order order : {LetterSet::Order::Thread, LetterSet::Order::Date,
                                   LetterSet::Order::Sender, LetterSet::Order::Thread})
      letters->sort(order);
    letters->sort(true);
    // Finding texts in every field and text (ASCII, and letters of the
    // 8-bit sets and beyond).
    for (const char* text : {"re", "\xC3\xA9T\xC3\xA9", "\xD0\x9C\xD0\xB8"}) {
      LetterSearch search;
      search.setText(text);
      (void)search.findInSet(*letters, letters->count() / 2);
    }
    for (int i = 0; i < letters->count(); ++i) {
      letters->select(i);
      (void)letters->from();
      (void)letters->to();
      (void)letters->subject();
      (void)letters->date();
      (void)letters->attributeText();
      (void)letters->netAddress();
      letters->setStatus(letters->status() | 0x0100);
      // Held as a string of its own, so the calls before the layouts cannot change the text being
      // laid out.
      std::string body = letters->body();
      (void)letters->rawBody();
      letters->markRead();
      for (int width : {79, 13}) {
        LayoutOptions options;
        options.width = width;
        options.showKludges = width == 13;
        options.latin1 = letters->latin1();
        options.charset = &charset;
        (void)layoutBody(body, options);
      }
    }
    letters->rebuild(true);
    // The pointer in letters is not used after this; the next area fetches its own from the core.
    core.setLetters(nullptr);
  }
  areas->syncPersonalStatus();
  int netmail;
  (void)areas->findNetmailArea(netmail);
  (void)core.saveLastread();
  core.close();
}

}  // namespace fuzz
