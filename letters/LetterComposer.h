// Orvandel - letters/LetterComposer.h
// Writing the user's own letters: new letters, replies, forwards, and the
// editing or moving of replies already in the reply area. Each letter goes
// through the header box, a letter file in the work directory (with a quote
// or a forward), the user's editor, tagline, signature and tear line, the
// character-set pass, and the reply driver.

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/NetAddress.h"
#include "core/TextCoding.h"

#include "letters/LetterActions.h"
#include "letters/LetterSaver.h"
#include "letters/ReplyHeaderBox.h"
#include "mail/AreaSet.h"

namespace orv {

class LetterWindow;
class MailCore;
class TaglineList;
class ScreenHost;

class LetterComposer : public LetterActions {
 public:
  // The composer of the viewer: what to write (target area, reply mode,
  // recipient) is read from the viewer. All four must outlive it.
  LetterComposer(MailCore& core, ScreenHost& host, LetterWindow& viewer, TaglineList& taglines);

  // A new letter, reply or forward in the viewer's target area; the tagline
  // list is asked for its tagline before the letter is stored.
  Action composeLetter() override;
  // The current reply with a new header and text, stored anew in the target
  // area (the same area to edit it, another to move it).
  Action editReply() override;
  // The text of the current reply in the editor; then runs with whether it
  // was changed. "Preparing letter..." is told before the editor, "Saving
  // letter..." while the text is stored.
  Action editReplyText(std::function<Action(bool changed)> then) override;
  Action saveLetters(SaveChoice which, bool* written) override {
    return saver_.saveLetters(which, written);
  }
  void addTagline(const std::string& text) override;

  LetterSaver& saver() { return saver_; }

  // A letter whose text the editor has written but that is not yet in the
  // reply area (its endings were being asked for when the program had to
  // end): stored as it is, without questions or drawing. Nothing happens
  // when there is none.
  void storePending();

 private:
  // A letter on its way to the header box: where it goes and its header.
  struct Draft {
    int target = 0;  // the area it is written in
    int mode = 0;    // REPLY_ bits of a new letter
    bool netmail = false;
    bool onScreen = false;                  // an edited reply: the viewer shows it
    TextCoding coding = TextCoding::Cp437;  // the set the target area stores
    TextCoding stored = TextCoding::Cp437;  // an edited reply: the set it was stored in
    ReplyHeaderFields header;               // its address points at address
    NetAddress address;
  };

  // False, with *refusal set to what tells the reason, when area target
  // takes no letters.
  bool mayWriteIn(int target, Action* refusal);
  // True when a letter can be written in area target; false, with the
  // composition ended and *refusal set to what tells why, when there is no
  // such area or it takes no letters.
  bool enterTarget(int target, Action* refusal);
  // A letter whose flags break the rule of the area target follows it:
  // header's attributes are changed and the notice that tells so is
  // returned (nothing when the letter keeps to the rule).
  Action areaRule(int target, ReplyHeaderFields& header);
  // rest, after the notice of rule when there is one.
  static Action afterRule(Action rule, std::function<Action()> rest);
  // The header box for a letter in area target; false when it was given
  // up: the composition ended and the viewer drawn again (or *givenUp set
  // to draw the screen again).
  bool askHeader(int target, ReplyHeaderFields& header, Action* givenUp);
  // A new letter from its header box on: the letter file, the editor, the
  // tagline list; then it is stored.
  Action writeLetter(Draft& draft);
  // An edited reply from its header box on: its file, the editor, then it
  // is stored anew.
  Action rewriteReply(const std::shared_ptr<Draft>& draft);
  // "Saving letter..." while store runs.
  static Action saving(std::function<Action()> store);
  // The quote of the current letter in the letter file at path, whose
  // coding is fileCoding (letters/LetterFile.h).
  void writeQuote(const std::string& path, int mode, TextCoding fileCoding);
  // The editor on the letter file at path, of coding fileCoding; false,
  // with the user told "Could not run the editor: <command>", when it could
  // not be started (the file stays as it was).
  bool edit(const std::string& path, TextCoding fileCoding);
  // The editor on a new letter; false when the user gave it up (the file
  // is removed then).
  bool editNewLetter(const std::string& path, TextCoding fileCoding);
  // True when a letter in area ends with a tagline chosen in the tagline
  // list (not with SkipTaglineBox).
  bool asksTagline(int area) const;
  // Signature, the chosen tagline and tear line for a letter in area.
  void appendEndings(const std::string& path, int area);
  // The letter the editor has written (pending_): its endings (unless
  // withEndings is false), then, saying so, the character-set pass, and into
  // the reply area.
  Action storeComposed(bool withEndings);
  // The character-set pass of a finished letter stored in coding; its
  // length.
  long finishText(const std::string& path, TextCoding coding);
  // The refusal of a recipient's UTF-8 name with a character the area's
  // set cannot hold; the recipient is used up.
  Action unsendableName(const std::string& name);
  // The viewer's recipient is used up.
  void endComposition();

  MailCore& core_;
  ScreenHost& host_;
  LetterWindow& viewer_;
  TaglineList& taglines_;
  LetterSaver saver_;
  // The letter between its editor and the reply area.
  std::optional<PendingLetter> pending_;
};

}  // namespace orv
