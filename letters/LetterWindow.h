// Orvandel - letters/LetterWindow.h
// The letter viewer: the current letter of the open letter set with a
// five-line header, its text laid out in colours, and a bottom line; the
// keys that scroll, page through the area, toggle rot13, the raw view and
// the translation, mark letters and lead to composing and saving. One
// object lives as long as the screen controller; its windows exist only
// while it is on screen.

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/NetAddress.h"
#include "core/TextCoding.h"
#include "drivers/MailDriver.h"
#include "letters/AttachmentSaver.h"
#include "letters/LetterActions.h"
#include "letters/TextLine.h"
#include "screen/Action.h"
#include "screen/View.h"
#include "screen/Window.h"

namespace orv {

class LetterSet;
class MailCore;
class ScreenHost;

// Bits of the reply mode: what the next composed letter is.
enum : int {
  REPLY_QUOTE = 0x01,    // a reply quoting the current letter
  REPLY_FORWARD = 0x02,  // the current letter forwarded
  REPLY_CROSS = 0x04,    // a reply written in another area than the letter's
};

class LetterWindow : public View {
 public:
  // Reads DisplayKludgelines, LetterMaxScroll and SuppressLineCounter once.
  // core and host must outlive the viewer.
  LetterWindow(MailCore& core, ScreenHost& host);
  ~LetterWindow() override;

  // The objects that compose, edit and save letters (null: none yet).
  void setActions(LetterActions* actions) { actions_ = actions; }

  // Builds the windows and shows the current letter: entered from the
  // letter list it is newly opened (and marked read), otherwise shown
  // again as it was.
  void open(bool fromLetterList);
  // Deletes the windows; the laid-out text stays for the next open.
  void close();
  // Redraws the header, the text and the bottom line.
  void redraw() override;

  // View: open and close show and hide the viewer (entered: from the
  // letter list); its keys go to handleKey, Enter to nextLetter.
  void show(bool entered) override { open(entered); }
  void hide() override { close(); }
  bool shown() const override { return isOpen(); }
  Action key(int key) override { return handleKey(key); }
  Action enter() override { return nextLetter(); }
  // Forgets the letter shown (the text is fetched again next time) and the
  // recipient; the controller calls it when a service is closed.
  void reset();

  // Shows the current letter: mode 2 a newly opened letter (marked read),
  // 1 from its first line, 0 as it was.
  void showLetter(int mode);
  // Lays the current letter's text out in lines of width characters.
  void layoutBody(int width);

  void drawHeader();
  void drawText();
  void drawTextRow(int row);
  void drawBottomLine();
  void drawLineCounter();
  // text with the current letter's network address appended as far as the
  // header has room ("Name, 1:2/3" or "Name <user@host>").
  std::string appendAddress(const std::string& text) const;
  // The same for any address on a screen of cols columns: nothing is added
  // without an address or without room (cols - 43 - text length); an
  // Internet address is enclosed in "<>" and the whole cut to cols - 41.
  // With utf8 the text is UTF-8 and its length is its display width.
  static std::string withAddress(const std::string& text, const NetAddress& address, bool internet,
                                 int cols, bool utf8 = false);

  // The area the shown text belongs to: the reply area itself, else the
  // current letter's own area (global numbering).
  int areaKey() const;
  // The character set of the letter text: on the viewer's screen the one of
  // the text held, elsewhere the current letter's, false without letters.
  bool letterLatin1() const;
  // The same as the letter's coding (UTF-8 letters among them).
  TextCoding letterCoding() const;
  // What the driver told of the text held (flowed, colour codes); its text
  // is empty.
  const LetterBody& bodyForm() const { return bodyForm_; }

  // The viewer's keys (a-z already raised to A-Z); what should happen next,
  // Action::ignored() for a key the viewer does not handle.
  Action handleKey(int key);
  // Up, Down, Page Up/Down, Home, End, Space, Left and Right (any other key
  // is ignored).
  Action scrollKey(int key);
  // The next or previous letter of the list (the letter list's cursor goes
  // with it); past either end, the next or previous area that has letters.
  Action nextLetter();
  Action previousLetter();
  // /: asks what to search for (Enter keeps the text searched for last) and
  // shows the next letter of the list that holds it.
  Action searchLetters();
  // The text scrolls to the first line that holds the text searched for
  // when that line is below the first page (two lines above it show too).
  void scrollToFound();
  // Space at the end of the text: the next letter; after the last letter of
  // the area, the first unread letter of the next area that has one (the
  // bottom line says so), else as nextLetter.
  Action pageOn();

  // Where the next composed letter goes and what it is.
  void setReplyTarget(int area, int mode);
  // The recipient for the next composed letter and its network address;
  // the name in coding (none: in the shown letter's set, as its fields).
  void setRecipient(const std::string& name, const NetAddress& address,
                    std::optional<TextCoding> coding = std::nullopt);
  // No recipient (the composer's default) and no address: the state after
  // each composition.
  void clearRecipient();

  // The letter-writing operations, done by the attached actions.
  Action composeLetter();
  Action editReply();
  // Saves letters (LetterActions::saveLetters); *written, when given, tells
  // whether a letter was written.
  Action saveLetters(SaveChoice which, bool* written = nullptr);

  // W: the files that came with the letter: one straight to the save box,
  // several in the attachment list; a letter without any says so.
  Action saveAttachments();
  // What saves and pipes the current letter's attachments.
  AttachmentSaver& attachmentSaver() { return attachmentSaver_; }

  // What the reply area's keys do, by name (the letter list asks for them
  // too): D moves the current reply to an area the user picks, E edits its
  // header and text, K deletes it after a question.
  Action moveReply();
  Action editCurrentReply();
  Action deleteReply();

  // What the composer and the tests read.
  const std::vector<TextLine>& lines() const { return lines_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  int topLine() const { return topLine_; }
  int textRows() const { return textRows_; }
  bool rot13() const { return rot13_; }
  bool showKludges() const { return showKludges_; }
  bool openedUnread() const { return openedUnread_; }
  int targetArea() const { return targetArea_; }
  int replyMode() const { return replyMode_; }
  const std::optional<std::string>& recipient() const { return recipient_; }
  const NetAddress& recipientAddress() const { return recipientAddress_; }
  // The set of the recipient's name: the one it was given in, else the
  // shown letter's.
  TextCoding recipientCoding() const { return recipientCoding_.value_or(letterCoding()); }
  // The letter text as the driver gave it, with a line for each attachment
  // it does not name (empty when none is held).
  const std::string& body() const;
  bool isOpen() const { return textWindow_ != nullptr; }
  Window* headerWindow() const { return headerWindow_.get(); }
  Window* textWindow() const { return textWindow_.get(); }
  Window* bottomWindow() const { return bottomWindow_.get(); }

 private:
  LetterSet* letters() const;
  bool inReplyArea() const;
  // With areaKey, what names the current letter: its index within its area.
  int letterKey() const;
  void dropBody() {
    body_.reset();
    rawBody_.reset();
  }
  Action keyInReplyArea(int key);
  Action keyInOtherArea(int key);
  // The little area list in mode; then runs with the chosen area (-1 when
  // the user backed out).
  Action pickArea(int mode, Action::Then then);
  void toggleMarked();
  // U: read or unread; a letter unread when it was opened tells so first.
  Action toggleRead();
  // Clears the notice in the bottom line (it stays until the next key).
  void endNotice();
  Action netmailReply();
  Action replyHere(bool toOriginal);

  MailCore& core_;
  ScreenHost& host_;
  LetterActions* actions_ = nullptr;
  AttachmentSaver attachmentSaver_;

  std::optional<std::string> body_;     // the text of the shown letter, fetched once
  std::optional<std::string> rawBody_;  // the same as it stands in its file, for the raw view
  TextCoding bodyCoding_ = TextCoding::Cp437;  // its character set
  LetterBody bodyForm_;                        // what the driver told of it (no text)
  std::vector<TextLine> lines_;                // the laid-out text
  bool linesUtf8_ = false;                     // lines_ are UTF-8 (else console bytes)
  int shownArea_ = -1;                         // areaKey of the letter body_ and lines_ belong to
  int shownLetter_ = -1;                       // its index within that area (letterKey)
  std::string capturedTagline_;                // the last tagline of the text
  int targetArea_ = 0;                         // area of the next composed letter
  int replyMode_ = 0;                          // REPLY_ bits of the next composed letter
  std::optional<std::string> recipient_;       // none: the composer's default
  NetAddress recipientAddress_;
  std::optional<TextCoding> recipientCoding_;  // none: the shown letter's set
  bool showKludges_;                           // raw view
  bool rot13_ = false;
  bool maxScroll_;             // scrolling goes on until the last line is at the top
  int dateRow_;                // header row of the date
  int textRows_ = 0;           // rows of the text window
  int topLine_ = 0;            // line shown in the first text row
  bool openedUnread_ = false;  // the letter was unread when it was opened
  std::string notice_;         // said in the bottom line instead of the area
  int noticeArea_ = -1;        // areaKey/letterKey it is shown with; -2: the next opened
  int noticeLetter_ = -1;

  std::unique_ptr<Window> headerWindow_;
  std::unique_ptr<Window> textWindow_;
  std::unique_ptr<Window> bottomWindow_;
};

}  // namespace orv
