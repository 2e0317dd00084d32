// Orvandel - letters/LetterComposer.cc

#include "letters/LetterComposer.h"

#include <cstdio>
#include <optional>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "core/MailFlags.h"
#include "core/Utf8.h"
#include "core/Utf8Text.h"
#include "drivers/DriverSet.h"
#include "letters/BodyLines.h"
#include "letters/FileLines.h"
#include "letters/LetterFile.h"
#include "letters/LetterWindow.h"
#include "letters/QuoteHeader.h"
#include "letters/ReplyHeaderBox.h"
#include "letters/TaglineList.h"
#include "mail/AreaSet.h"
#include "mail/LetterSet.h"
#include "mail/MailCore.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Signals.h"
#include "screen/ScreenHost.h"
#include "status/DisplayCharset.h"
#include "status/StatusStore.h"

namespace orv {

namespace {

// Width of the quoted text before its prefix. Two initials make the prefix " AB> ", five
// characters, so a full line ends at column 78.
constexpr int kQuoteWidth = 73;

// Cuts by bytes. A limit of zero or less means no limit.
std::string cut(const std::string& text, int limit) {
  return limit > 0 ? text.substr(0, static_cast<std::size_t>(limit)) : text;
}

// A header field in the reply's coding, cut to limit characters (a UTF-8
// field by characters, never inside one).
std::string fieldText(const std::string& text, TextCoding coding, TextCoding replyCoding,
                      int limit) {
  if (replyCoding != TextCoding::Utf8) {
    // Stored code page 437: a UTF-8 field is brought into it, an 8-bit one
    // stays in its set for the box to show.
    return cut(coding == TextCoding::Utf8 ? utf8ToCharset(text, false) : text, limit);
  }
  std::string utf8 = coding == TextCoding::Utf8 ? sanitizedUtf8(text)
                                                : consoleToUtf8(text, coding == TextCoding::Latin1);
  return limit > 0 ? utf8CutCharacters(utf8, limit) : utf8;
}

// Whether a name in coding goes into a field of replyCoding whole: a UTF-8
// name into a code page 437 field only when that set has its characters.
bool holdsName(const std::string& name, TextCoding coding, TextCoding replyCoding) {
  return coding != TextCoding::Utf8 || replyCoding == TextCoding::Utf8 ||
         charactersOutsideConsole(name, false).empty();
}

// The recipient of a letter to an area that carries netmail in the To
// field: Name@address when the recipient has an FTN address and the name
// none yet.
std::string addressedName(const std::string& name, const NetAddress& address) {
  std::optional<std::string> ftn = address.format(false);
  if (!ftn || name.find('@') != std::string::npos) return name;
  return name + "@" + *ftn;
}

}  // namespace

// A new letter passes through enterTarget, askHeader, the quote or forward text, the editor and
// storeComposed. The composer keeps references to core, host, viewer and tagline list, so these
// must outlive it. Between the editor and the final store the letter is held in pending_, where
// storePending can pick it up.
LetterComposer::LetterComposer(MailCore& core, ScreenHost& host, LetterWindow& viewer,
                               TaglineList& taglines)
    : core_(core), host_(host), viewer_(viewer), taglines_(taglines), saver_(core, host, viewer) {}

void LetterComposer::addTagline(const std::string& text) { taglines_.addTagline(text); }

// Ends one letter's work. composeLetter and editReply prefer the viewer's recipient when it is
// set, so one left behind would fill the "To" field of the next letter.
void LetterComposer::endComposition() { viewer_.clearRecipient(); }

Action LetterComposer::unsendableName(const std::string& name) {
  // As for a character typed into the field: a beep, and which one it is.
  const std::u32string lost = charactersOutsideConsole(name, false);
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(lost.empty() ? 0 : lost[0]));
  host_.requestBeep();
  endComposition();
  return Action::error(std::string("The name's ") + code + " cannot be sent in this area", true);
}

bool LetterComposer::mayWriteIn(int target, Action* refusal) {
  AreaSet& areas = *core_.areas();
  if (!core_.drivers() || !core_.drivers()->hasReplyDriver()) {
    *refusal = Action::error("Replies are not supported", true);
    return false;
  }
  if (!core_.homeWritable()) {
    *refusal = Action::error(MailCore::kSharedHomeRefusal, true);
    return false;
  }
  if (areas.isReadOnly(target)) {
    *refusal = Action::notice("Sorry, this is a read-only area.", 2);
    return false;
  }
  return true;
}

bool LetterComposer::enterTarget(int target, Action* refusal) {
  AreaSet& areas = *core_.areas();
  if (target >= 0 && target < areas.count() && mayWriteIn(target, refusal)) return true;
  endComposition();
  return false;
}

Action LetterComposer::areaRule(int target, ReplyHeaderFields& header) {
  AreaSet& areas = *core_.areas();
  const unsigned flags = areas.info(target).flags();
  // A letter that would break the area's rule is told so, and follows it.
  const unsigned allowed = attributesForArea(flags, header.attributes);
  if (allowed == header.attributes || areas.isNetmail(target)) return Action();
  header.attributes = allowed;
  return Action::notice((flags & AREA_NO_PRIVATE) ? "This area takes public letters only."
                                                  : "This area takes private letters only.",
                        1);
}

Action LetterComposer::afterRule(Action rule, std::function<Action()> rest) {
  if (rule.done()) return rest();
  return rule.then(Action::call(std::move(rest)));
}

bool LetterComposer::askHeader(int target, ReplyHeaderFields& header, Action* givenUp) {
  AreaSet& areas = *core_.areas();
  ReplyBoxArea box;
  box.netmail = areas.isNetmail(target);
  box.internet = areas.isInternet(target);
  box.offersPrivate = core_.drivers()->privateReplies();
  const unsigned flags = areas.info(target).flags();
  box.privacy = (flags & AREA_NO_PRIVATE)  ? Privacy::PublicOnly
                : (flags & AREA_NO_PUBLIC) ? Privacy::PrivateOnly
                                           : Privacy::Either;
  box.nameLength = areas.maxNameLength(target);
  box.subjectLength = areas.maxSubjectLength(target);
  box.latin1 = viewer_.letterLatin1();
  box.utf8 = areas.replyCoding(target) == TextCoding::Utf8;
  if (box.utf8) box.latin1 = false;
  box.pos1Input = core_.options().pos1Input;
  if (replyHeaderBox(host_, box, header)) return true;
  if (viewerOnScreen(viewer_))
    viewer_.redraw();
  else
    *givenUp = Action::redisplay();
  endComposition();
  return false;
}

Action LetterComposer::composeLetter() {
  AreaSet* areasPtr = core_.areas();
  if (!areasPtr) return Action();
  AreaSet& areas = *areasPtr;
  const Options& options = core_.options();
  const int target = viewer_.targetArea();
  LetterSet* letters = core_.letters();
  const bool haveLetter = letters && letters->count() > 0;
  int mode = viewer_.replyMode();
  if (!haveLetter) mode = 0;  // nothing to answer or forward

  Action refusal;
  if (!enterTarget(target, &refusal)) return refusal;

  const int nameLimit = areas.maxNameLength(target);
  const int subjectLimit = areas.maxSubjectLength(target);
  const bool netmail = areas.isNetmail(target);
  const bool offersPrivate = core_.drivers()->privateReplies();

  // The letter is written in the set the target area stores; the fields
  // taken from the answered letter are brought into it.
  auto d = std::make_shared<Draft>();
  d->target = target;
  d->mode = mode;
  d->netmail = netmail;
  const TextCoding coding = d->coding = areas.replyCoding(target);
  const TextCoding letterCoding = haveLetter ? viewer_.letterCoding() : TextCoding::Cp437;
  ReplyHeaderFields& header = d->header;
  const std::string alias = core_.session().aliasName;
  header.from =
      fieldText(areas.isAliasArea(target) && !alias.empty() ? alias : core_.session().loginName,
                TextCoding::Cp437, coding, nameLimit);
  if (viewer_.recipient()) {
    std::string to = *viewer_.recipient();
    if (areas.info(target).addressInTo()) to = addressedName(to, viewer_.recipientAddress());
    const TextCoding toCoding = viewer_.recipientCoding();
    if (!holdsName(to, toCoding, coding)) return unsendableName(to);
    header.to = fieldText(to, toCoding, coding, nameLimit);
  } else if (!netmail)
    header.to = fieldText(options.toAll, TextCoding::Cp437, coding, nameLimit);
  if (mode & REPLY_QUOTE) {
    std::string prefix = options.omitReplyRe ? "" : "Re: ";
    header.subject = fieldText(prefix + letters->subject(), letterCoding, coding, subjectLimit);
  } else if (mode & REPLY_FORWARD) {
    header.subject = fieldText(letters->subject(), letterCoding, coding, subjectLimit);
  }
  if (!netmail && (mode & REPLY_QUOTE) && offersPrivate && letters->isPrivate())
    header.attributes = ATTR_PRIVATE;
  d->address = viewer_.recipientAddress();
  header.address = netmail ? &d->address : nullptr;

  Action rule = areaRule(target, header);
  return afterRule(std::move(rule), [this, d] { return writeLetter(*d); });
}

Action LetterComposer::writeLetter(Draft& d) {
  AreaSet& areas = *core_.areas();
  const Options& options = core_.options();
  LetterSet* letters = core_.letters();
  Action givenUp;
  if (!askHeader(d.target, d.header, &givenUp)) return givenUp;

  const int mode = d.mode;
  const int replyTo = (mode & REPLY_QUOTE) ? letters->number() : 0;
  const std::string path = newReplyFile(options.work, areas.number(d.target));
  if (path.empty()) {
    endComposition();
    return Action::error("Out of reply filenames.", true);
  }

  if (mode & REPLY_QUOTE) {
    writeQuote(path, mode, d.coding);
    unsigned status = letters->status();
    if (!(status & STATUS_REPLIED)) {
      letters->setStatus(status | STATUS_REPLIED);
      viewer_.drawHeader();  // the header says so while the editor is asked for
    }
  } else if (mode & REPLY_FORWARD) {
    saver_.writeForward(path, d.coding);
  }

  if (!editNewLetter(path, d.coding)) {
    endComposition();
    return Action();
  }
  const unsigned attributes = d.header.attributes | (d.netmail ? ATTR_PRIVATE : 0u);
  // Should the program have to end from here on (the tagline box waits for
  // a key), the letter is stored as the editor left it.
  pending_ =
      PendingLetter{d.target,  d.header.from, d.header.to, d.header.subject, replyTo, attributes,
                    d.netmail, d.address,     path,        d.coding};
  // Asked to end while the editor ran: no questions for the endings.
  if (platform::terminationSignal()) return storeComposed(false);
  // The tagline list first, when the letter ends with a tagline.
  if (asksTagline(d.target))
    return Action::popup(ScreenId::Taglines, [this](int) { return storeComposed(true); });
  return storeComposed(true);
}

Action LetterComposer::storeComposed(bool withEndings) {
  if (!pending_ || !core_.areas()) return Action();
  if (withEndings) appendEndings(pending_->path, pending_->target);
  return saving([this] {
    AreaSet* areas = core_.areas();
    if (!pending_ || !areas) return Action();
    const PendingLetter p = *pending_;
    const long length = finishText(p.path, p.coding);
    pending_.reset();
    areas->addReply(p, length);
    endComposition();
    return Action();
  });
}

void LetterComposer::storePending() {
  if (!pending_ || !core_.areas()) return;
  const PendingLetter p = *pending_;
  pending_.reset();
  long length = convertFile(p.path, true, host_.charset(),
                            p.coding == TextCoding::Utf8 ? TextCoding::Utf8 : TextCoding::Cp437);
  if (length == 0) length = std::max(0L, fileSize(p.path));
  core_.areas()->addReply(p, length);
}

void LetterComposer::writeQuote(const std::string& path, int mode, TextCoding fileCoding) {
  platform::FilePtr file = platform::openFile(path, "wb");
  if (!file) return;
  LetterSet& letters = *core_.letters();
  AreaSet& areas = *core_.areas();
  DisplayCharset& charset = host_.charset();
  const TextCoding coding = viewer_.letterCoding();
  auto inFile = [&](const std::string& text, TextCoding from) {
    return letterFileText(text, from, fileCoding, charset);
  };
  std::string text;
  if (mode & REPLY_CROSS) {
    const int area = letters.globalArea();
    text += inFile(" * Reply to message originally in ", TextCoding::Cp437) +
            inFile(areas.title(area), areas.coding(area)) + "\n\n";
  }
  QuoteFields fields{letters.from(), letters.to(), letters.subject(), letters.date()};
  std::string headerLine = expandQuoteHeader(core_.options().quoteHeader, fields);
  text += inFile(headerLine, coding) + "\n";
  // The initials of a UTF-8 name are its first characters, not bytes.
  std::string initials = coding == TextCoding::Utf8 ? utf8QuoteInitials(letters.from())
                                                    : quoteInitials(letters.from());
  initials = inFile(initials, coding);
  text += bodyLinesText(fileLines(core_, host_, viewer_, kQuoteWidth, fileCoding), true, initials);
  std::fwrite(text.data(), 1, text.size(), file.get());
}

bool LetterComposer::edit(const std::string& path, TextCoding fileCoding) {
  const std::string editor = core_.options().editor;
  // Characters the area's set cannot hold are not dropped unasked: Yes
  // sends '?' for them, No (and Escape) goes back to the editor.
  const LostCharacters ask = [this](const std::u32string& lost) {
    return host_.choose(unsendableQuestion(lost).c_str()) == 1;
  };
  const int status = runEditor(core_.terminal(), editor, path, fileCoding, ask);
  if (status != platform::RUN_EXEC_FAILED && status != platform::RUN_NOT_STARTED) return true;
  // The letter stays as it was: the user decides what becomes of it.
  host_.tell(("Could not run the editor: " + editor).c_str());
  return false;
}

bool LetterComposer::editNewLetter(const std::string& path, TextCoding fileCoding) {
  const FileSnapshot before = snapshotFile(path);
  for (;;) {
    edit(path, fileCoding);
    if (changedSince(path, before)) return true;
    if (platform::terminationSignal()) {  // ended before the letter was written
      platform::removeFile(path);
      return false;
    }
    int answer = host_.choose("Letter was not edited! Cancel?", nullptr, 2);
    if (answer == -1) continue;  // Escape: back to the editor
    if (answer == 1) {
      platform::removeFile(path);
      return false;
    }
    return true;  // No: the letter is stored as it is
  }
}

// Foretells whether appendEndings will want a tagline, so both must give wantsTagline the same
// values. The skipTaglineBox option suppresses only the list: appendEndings still takes the chosen
// tagline.
bool LetterComposer::asksTagline(int area) const {
  const AreaSet& areas = *core_.areas();
  const Options& options = core_.options();
  if (options.skipTaglineBox) return false;
  const bool internet = areas.isInternet(area);
  const bool signature =
      internet && readSignature(options.signature ? options.signature->c_str() : nullptr);
  return wantsTagline(internet, areas.isNetmail(area), signature);
}

void LetterComposer::appendEndings(const std::string& path, int area) {
  AreaSet& areas = *core_.areas();
  const Options& options = core_.options();
  const bool internet = areas.isInternet(area);
  const bool netmail = areas.isNetmail(area);
  platform::FilePtr file = platform::openFile(path, "ab");
  if (!file) return;
  std::optional<std::string> signature;
  if (internet) signature = readSignature(options.signature ? options.signature->c_str() : nullptr);
  std::optional<std::string> tagline;
  if (wantsTagline(internet, netmail, signature.has_value()))
    tagline = taglines_.chosenTagline(areas.replyCoding(area));
  std::string text = endingsText(internet, netmail, core_.drivers()->tearLines(), signature,
                                 tagline, core_.version());
  std::fwrite(text.data(), 1, text.size(), file.get());
}

Action LetterComposer::saving(std::function<Action()> store) {
  return Action::notice("Saving letter...", 0).then(Action::call(std::move(store)));
}

long LetterComposer::finishText(const std::string& path, TextCoding coding) {
  long length = convertFile(path, true, host_.charset(),
                            coding == TextCoding::Utf8 ? TextCoding::Utf8 : TextCoding::Cp437);
  // A conversion that failed leaves the file as it was: its own size is
  // what the reply packet must take from it.
  if (length == 0) length = std::max(0L, fileSize(path));
  return length;
}

Action LetterComposer::editReply() {
  AreaSet* areasPtr = core_.areas();
  LetterSet* letters = core_.letters();
  if (!areasPtr || !letters || letters->count() == 0) return Action();
  AreaSet& areas = *areasPtr;
  const int target = viewer_.targetArea();

  Action refusal;
  if (!enterTarget(target, &refusal)) return refusal;
  const int nameLimit = areas.maxNameLength(target);
  const int subjectLimit = areas.maxSubjectLength(target);
  const bool netmail = areas.isNetmail(target);
  // The reply as stored, and the set it is stored in now (it may move to
  // an area of another system's rules).
  auto d = std::make_shared<Draft>();
  d->target = target;
  d->netmail = netmail;
  const TextCoding stored = d->stored = viewer_.letterCoding();
  const TextCoding coding = d->coding = areas.replyCoding(target);

  ReplyHeaderFields& header = d->header;
  header.from = fieldText(letters->from(), stored, coding, nameLimit);
  if (viewer_.recipient()) {
    const std::string& to = *viewer_.recipient();
    if (!holdsName(to, viewer_.recipientCoding(), coding)) return unsendableName(to);
    header.to = fieldText(to, viewer_.recipientCoding(), coding, nameLimit);
  } else {
    header.to = fieldText(letters->to(), stored, coding, nameLimit);
  }
  header.subject = fieldText(letters->subject(), stored, coding, subjectLimit);
  header.attributes = letters->attributes();
  d->address = viewer_.recipientAddress();
  header.address = netmail ? &d->address : nullptr;

  d->onScreen = viewerOnScreen(viewer_);
  Action rule = areaRule(target, header);
  return afterRule(std::move(rule), [this, d] { return rewriteReply(d); });
}

Action LetterComposer::rewriteReply(const std::shared_ptr<Draft>& d) {
  AreaSet& areas = *core_.areas();
  LetterSet* letters = core_.letters();
  const Options& options = core_.options();
  Action givenUp;
  if (!askHeader(d->target, d->header, &givenUp)) return givenUp;

  std::string text = d->onScreen ? viewer_.body() : letters->body();
  const int replyNumber = letters->number();
  const int replyTo = letters->replyTo();
  const std::string path = newReplyFile(options.work, areas.number(d->target));
  if (path.empty()) {
    endComposition();
    return Action::error("Out of reply filenames.", true);
  }
  {
    platform::FilePtr file = platform::openFile(path, "wb");
    if (!file) {
      platform::removeFile(path);
      endComposition();
      return Action();
    }
    text = letterFileText(text, d->stored, d->coding, host_.charset());
    // Drivers hand texts out without their last line end; the file the
    // editor gets is a text file again.
    if (!text.empty() && text.back() != '\n') text += '\n';
    std::fwrite(text.data(), 1, text.size(), file.get());
  }
  edit(path, d->coding);
  return saving([this, d, path, replyNumber, replyTo] {
    AreaSet& areas = *core_.areas();
    const long length = finishText(path, d->coding);
    const ReplyHeaderFields& header = d->header;
    unsigned attributes = header.attributes | (d->netmail ? ATTR_PRIVATE : 0u);
    areas.killReply(replyNumber);
    areas.addReply(PendingLetter{d->target, header.from, header.to, header.subject, replyTo,
                                 attributes, d->netmail, d->address, path, d->coding},
                   length);

    // The stored reply is the last one of the reply area now: the letter
    // list's cursor goes down to it.
    viewer_.reset();
    Action next;
    if (LetterSet* now = core_.letters(); now && now->count() > 0) {
      now->select(now->count() - 1);
      next = Action::moveList(ScreenId::LetterList, now->count());
    }
    if (d->onScreen) viewer_.showLetter(1);
    endComposition();
    return next;
  });
}

Action LetterComposer::editReplyText(std::function<Action(bool changed)> then) {
  AreaSet* areas = core_.areas();
  LetterSet* letters = core_.letters();
  if (!areas || !letters || letters->count() == 0) return then(false);
  const int number = letters->number();
  const std::string name = areas->replyFile(number);
  if (name.empty()) return then(false);
  const TextCoding coding = viewer_.letterCoding();
  return Action::notice("Preparing letter...", 0)
      .then(Action::call([this, number, name, coding, then = std::move(then)] {
        convertFile(name, false, host_.charset(), coding);
        const FileSnapshot before = snapshotFile(name);
        edit(name, coding);
        const bool changed = changedSince(name, before);
        return saving([this, number, name, coding, changed, then] {
          const long length = finishText(name, coding);
          // The length is what the file holds now, even when the text came
          // back unchanged (line ends may have been made plain).
          if (AreaSet* areas = core_.areas()) areas->replyTextEdited(number, length, changed);
          return then(changed);
        });
      }));
}

}  // namespace orv
