// Orvandel - letters/LetterComposer.cc

#include "letters/LetterComposer.h"

#include <optional>

#include "app/ScreenState.h"
#include "config/Config.h"
#include "core/AreaSet.h"
#include "core/FileUtil.h"
#include "core/LetterSet.h"
#include "core/MailCore.h"
#include "core/MailFlags.h"
#include "drivers/DriverSet.h"
#include "letters/BodyLines.h"
#include "letters/FileLines.h"
#include "letters/LetterFile.h"
#include "letters/LetterWindow.h"
#include "letters/QuoteHeader.h"
#include "letters/ReplyHeaderBox.h"
#include "letters/TaglineList.h"
#include "letters/ViewerHost.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Signals.h"
#include "status/DisplayCharset.h"
#include "status/StatusStore.h"

namespace {

constexpr int kQuoteWidth = 73;

std::string cut(const std::string& text, int limit) {
  return limit > 0 ? text.substr(0, static_cast<std::size_t>(limit)) : text;
}

}  // namespace

LetterComposer::LetterComposer(MailCore& core, ViewerHost& host, LetterWindow& viewer,
                               TaglineList& taglines)
    : core_(core), host_(host), viewer_(viewer), taglines_(taglines), saver_(core, host, viewer) {}

void LetterComposer::addTagline(const std::string& text) { taglines_.addTagline(text); }

void LetterComposer::endComposition() { viewer_.clearRecipient(); }

bool LetterComposer::mayWriteIn(int listArea) {
  AreaSet& areas = *core_.areas();
  if (!core_.drivers() || !core_.drivers()->hasReplyDriver()) {
    areas.select(listArea);
    host_.showError("Replies are not supported", true);
    return false;
  }
  if (!core_.homeWritable()) {
    areas.select(listArea);
    host_.showError(MailCore::kSharedHomeRefusal, true);
    return false;
  }
  if (areas.isReadOnly()) {
    areas.select(listArea);
    host_.showInfo("Sorry, this is a read-only area.", 2);
    return false;
  }
  return true;
}

bool LetterComposer::enterTarget(int target, int listArea) {
  AreaSet& areas = *core_.areas();
  areas.select(target);
  if (areas.current() == target && mayWriteIn(listArea)) return true;
  areas.select(listArea);
  endComposition();
  return false;
}

bool LetterComposer::askHeader(int target, int listArea, ReplyHeaderFields& header) {
  AreaSet& areas = *core_.areas();
  ReplyBoxArea box;
  box.netmail = areas.isNetmail(target);
  box.internet = areas.isInternet(target);
  box.offersPrivate = core_.drivers()->privateReplies();
  const unsigned flags = areas.info(target).flags();
  box.privacy = (flags & AREA_NO_PRIVATE)  ? Privacy::PublicOnly
                : (flags & AREA_NO_PUBLIC) ? Privacy::PrivateOnly
                                           : Privacy::Either;
  // A letter that would break the area's rule is told so, and follows it.
  const unsigned allowed = attributesForArea(flags, header.attributes);
  if (allowed != header.attributes && !box.netmail) {
    host_.showInfo(box.privacy == Privacy::PublicOnly ? "This area takes public letters only."
                                                      : "This area takes private letters only.",
                   1);
    header.attributes = allowed;
  }
  box.nameLength = areas.maxNameLength();
  box.subjectLength = areas.maxSubjectLength();
  box.latin1 = viewer_.letterLatin1();
  box.pos1Input = core_.config().isYes(SLOT_POS1_INPUT);
  if (replyHeaderBox(host_, box, header)) return true;
  areas.select(listArea);
  if (viewerOnScreen(host_))
    viewer_.redraw();
  else
    host_.redisplay(true);
  endComposition();
  return false;
}

void LetterComposer::composeLetter() {
  AreaSet* areasPtr = core_.areas();
  if (!areasPtr) return;
  AreaSet& areas = *areasPtr;
  Config& config = core_.config();
  const int listArea = areas.current();
  const int target = viewer_.targetArea();
  LetterSet* letters = core_.letters();
  const bool haveLetter = letters && letters->count() > 0;
  int mode = viewer_.replyMode();
  if (!haveLetter) mode = 0;  // nothing to answer or forward

  if (!enterTarget(target, listArea)) return;

  const int nameLimit = areas.maxNameLength();
  const int subjectLimit = areas.maxSubjectLength();
  const bool netmail = areas.isNetmail(target);
  const bool offersPrivate = core_.drivers()->privateReplies();

  ReplyHeaderFields header;
  const std::string alias = config.text(SLOT_ALIASNAME);
  header.from = cut(areas.isAliasArea() && !alias.empty() ? alias : config.text(SLOT_LOGINNAME),
                    nameLimit);
  if (viewer_.recipient())
    header.to = *viewer_.recipient();
  else if (!netmail)
    header.to = config.text(SLOT_TO_ALL, "All");
  header.to = cut(header.to, nameLimit);
  if (mode & REPLY_QUOTE) {
    std::string prefix = config.isYes(SLOT_OMIT_REPLY_RE) ? "" : "Re: ";
    header.subject = cut(prefix + letters->subject(), subjectLimit);
  } else if (mode & REPLY_FORWARD) {
    header.subject = cut(letters->subject(), subjectLimit);
  }
  if (!netmail && (mode & REPLY_QUOTE) && offersPrivate && letters->isPrivate())
    header.attributes = ATTR_PRIVATE;
  NetAddress address = viewer_.recipientAddress();
  header.address = netmail ? &address : nullptr;

  if (!askHeader(target, listArea, header)) return;

  const int replyTo = (mode & REPLY_QUOTE) ? letters->number() : 0;
  const std::string path = newReplyFile(config.text(SLOT_WORK, "."), areas.number());
  areas.select(listArea);
  if (path.empty()) {
    host_.showError("Out of reply filenames.", true);
    endComposition();
    return;
  }

  if (mode & REPLY_QUOTE) {
    writeQuote(path, mode);
    unsigned status = letters->status();
    if (!(status & STATUS_REPLIED)) {
      letters->setStatus(status | STATUS_REPLIED);
      host_.setLastreadChanged();
    }
  } else if (mode & REPLY_FORWARD) {
    saver_.writeForward(path);
  }

  if (!editNewLetter(path)) {
    endComposition();
    return;
  }
  // Should the program have to end from here on (the tagline box waits for
  // a key), the letter is stored as the editor left it.
  pending_ = PendingLetter{target,   header.from, header.to, header.subject, replyTo,
                           header.attributes | (netmail ? ATTR_PRIVATE : 0u), netmail, address,
                           path};
  // Asked to end while the editor ran: no questions for the endings.
  if (!platform::terminationSignal()) appendEndings(path, target);
  const long length = finishText(path);

  pending_.reset();
  areas.addReply(target, header.from.c_str(), header.to.c_str(), header.subject.c_str(), replyTo,
                 header.attributes | (netmail ? ATTR_PRIVATE : 0u), netmail ? &address : nullptr,
                 path, length);
  host_.setReplyChanged(true);
  endComposition();
}

void LetterComposer::storePending() {
  if (!pending_ || !core_.areas()) return;
  const PendingLetter p = *pending_;
  pending_.reset();
  long length = convertFile(p.path, true, host_.charset(), false);
  if (length == 0) length = std::max(0L, fileSize(p.path));
  core_.areas()->addReply(p.target, p.from.c_str(), p.to.c_str(), p.subject.c_str(), p.replyTo,
                          p.attributes, p.netmail ? &p.address : nullptr, p.path, length);
  host_.setReplyChanged(true);
}

void LetterComposer::writeQuote(const std::string& path, int mode) {
  platform::FilePtr file = platform::openFile(path, "wb");
  if (!file) return;
  LetterSet& letters = *core_.letters();
  AreaSet& areas = *core_.areas();
  DisplayCharset& charset = host_.charset();
  const bool latin1 = viewer_.letterLatin1();
  std::string text;
  if (mode & REPLY_CROSS) {
    std::string title = areas.title(letters.globalArea());
    text += " * Reply to message originally in " + charset.toDisplay(title, false) + "\n\n";
  }
  QuoteFields fields{letters.from(), letters.to(), letters.subject(), letters.date()};
  std::string headerLine = expandQuoteHeader(
      core_.config().text(SLOT_QUOTE_HEADER, "-=> @O wrote to @R <=-@N@N"), fields);
  text += charset.toDisplay(headerLine, latin1) + "\n";
  std::string initials = quoteInitials(letters.from());
  charset.toDisplay(initials, latin1);
  text += bodyLinesText(fileLines(core_, host_, viewer_, kQuoteWidth), true, initials);
  std::fwrite(text.data(), 1, text.size(), file.get());
}

bool LetterComposer::edit(const std::string& path) {
  const std::string editor = core_.config().text(SLOT_EDITOR);
  const int status = runEditor(editor, path);
  if (status != platform::RUN_EXEC_FAILED && status != platform::RUN_NOT_STARTED) return true;
  // The letter stays as it was: the user decides what becomes of it.
  host_.showError(("Could not run the editor: " + editor).c_str(), true);
  return false;
}

bool LetterComposer::editNewLetter(const std::string& path) {
  const FileSnapshot before = snapshotFile(path);
  for (;;) {
    edit(path);
    if (changedSince(path, before)) return true;
    if (platform::terminationSignal()) {  // ended before the letter was written
      platform::removeFile(path);
      return false;
    }
    int answer = host_.choose("Letter was not edited! Cancel?", nullptr, 2);
    host_.redisplay(true);
    if (answer == -1) continue;  // Escape: back to the editor
    if (answer == 1) {
      platform::removeFile(path);
      return false;
    }
    return true;  // No: the letter is stored as it is
  }
}

void LetterComposer::appendEndings(const std::string& path, int area) {
  AreaSet& areas = *core_.areas();
  Config& config = core_.config();
  const bool internet = areas.isInternet(area);
  const bool netmail = areas.isNetmail(area);
  platform::FilePtr file = platform::openFile(path, "ab");
  if (!file) return;
  std::optional<std::string> signature;
  if (internet) signature = readSignature(config.get(SLOT_SIGNATURE));
  std::optional<std::string> tagline;
  if (wantsTagline(internet, netmail, signature.has_value())) {
    if (!config.isYes(SLOT_SKIP_TAGLINE_BOX)) host_.switchTo(ScreenTaglines);
    tagline = taglines_.chosenTagline();
  }
  std::string text = endingsText(internet, netmail, core_.drivers()->tearLines(), signature,
                                 tagline, core_.version());
  std::fwrite(text.data(), 1, text.size(), file.get());
}

long LetterComposer::finishText(const std::string& path) {
  host_.showInfo("Saving letter...", 0);
  long length = convertFile(path, true, host_.charset(), false);
  // A conversion that failed leaves the file as it was: its own size is
  // what the reply packet must take from it.
  if (length == 0) length = std::max(0L, fileSize(path));
  return length;
}

void LetterComposer::editReply() {
  AreaSet* areasPtr = core_.areas();
  LetterSet* letters = core_.letters();
  if (!areasPtr || !letters || letters->count() == 0) return;
  AreaSet& areas = *areasPtr;
  Config& config = core_.config();
  const int listArea = areas.current();
  const int target = viewer_.targetArea();

  if (!enterTarget(target, listArea)) return;
  const int nameLimit = areas.maxNameLength();
  const int subjectLimit = areas.maxSubjectLength();
  const bool netmail = areas.isNetmail(target);

  ReplyHeaderFields header;
  header.from = cut(letters->from(), nameLimit);
  header.to = cut(viewer_.recipient() ? *viewer_.recipient() : letters->to(), nameLimit);
  header.subject = cut(letters->subject(), subjectLimit);
  header.attributes = letters->attributes();
  NetAddress address = viewer_.recipientAddress();
  header.address = netmail ? &address : nullptr;

  const bool onScreen = viewerOnScreen(host_);
  if (!askHeader(target, listArea, header)) return;

  std::string text = onScreen ? viewer_.body() : letters->body();
  const bool latin1 = viewer_.letterLatin1();
  const int replyNumber = letters->number();
  const int replyTo = letters->replyTo();
  const std::string path = newReplyFile(config.text(SLOT_WORK, "."), areas.number());
  areas.select(listArea);
  if (path.empty()) {
    host_.showError("Out of reply filenames.", true);
    endComposition();
    return;
  }
  {
    platform::FilePtr file = platform::openFile(path, "wb");
    if (!file) {
      platform::removeFile(path);
      endComposition();
      return;
    }
    host_.charset().toDisplay(text, latin1);
    // Drivers hand texts out without their last line end; the file the
    // editor gets is a text file again.
    if (!text.empty() && text.back() != '\n') text += '\n';
    std::fwrite(text.data(), 1, text.size(), file.get());
  }
  edit(path);
  const long length = finishText(path);

  unsigned attributes = header.attributes | (netmail ? ATTR_PRIVATE : 0u);
  areas.killReply(replyNumber);
  areas.addReply(target, header.from.c_str(), header.to.c_str(), header.subject.c_str(), replyTo,
                 attributes, netmail ? &address : nullptr, path, length);
  host_.setReplyChanged(true);

  // The stored reply is the last one of the reply area now.
  viewer_.reset();
  if (LetterSet* now = core_.letters(); now && now->count() > 0) {
    now->select(now->count() - 1);
    for (int i = 0; i < now->count(); ++i) host_.stepLetterList(1);
  }
  if (onScreen) viewer_.showLetter(1);
  endComposition();
}

bool LetterComposer::editReplyText() {
  AreaSet* areas = core_.areas();
  LetterSet* letters = core_.letters();
  if (!areas || !letters || letters->count() == 0) return false;
  const int number = letters->number();
  const std::string name = areas->replyFile(number, -1);
  if (name.empty()) return false;
  DisplayCharset& charset = host_.charset();
  host_.showInfo("Preparing letter...", 0);
  convertFile(name, false, charset, viewer_.letterLatin1());
  const FileSnapshot before = snapshotFile(name);
  edit(name);
  const bool changed = changedSince(name, before);
  const long length = finishText(name);
  // The length is what the file holds now, even when the text came back
  // unchanged (line ends may have been made plain).
  areas->replyFile(number, length);
  if (!changed) return false;
  host_.setReplyChanged(true);
  return true;
}
