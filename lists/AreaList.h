// Orvandel - lists/AreaList.h
// The areas of the open service with their letter counts, and below them an
// information box about the open system and the area under the cursor.

#pragma once

#include <memory>

#include "screen/ListWindow.h"

namespace orv {

struct BoxGeometry;
class LetterList;
class LetterWindow;
class MailCore;
class PacketTextList;
class ShadowWindow;
class ScreenHost;

class AreaList : public ListWindow {
 public:
  // host, core, viewer (which writes the letters E starts) and letters
  // (the letter list Enter goes to) must outlive the list. The information
  // box is shown unless SuppressAreaListInfo is set.
  AreaList(ScreenHost& host, MailCore& core, LetterWindow& viewer, LetterList& letters);
  ~AreaList() override;

  int itemCount() override;
  void drawLine(int row) override;
  // I: information box on or off; A: address book; B: the bulletins and
  // files of the packet; !: save the replies now;
  // C: translation toggle; E: a new letter in the area; L: all or active
  // areas; S: the letter list (with SkipLetterList, without going on to
  // the viewer); Left and Right: the previous or next area that has
  // letters.
  Action handleKey(int key) override;
  void open() override;
  void close() override;
  // The list box and the information box.
  void redraw() override;
  // Enter: the letter list of the area under the cursor, on its first
  // unread letter (or the letter the search found, opened); with
  // SkipLetterList and unread letters the viewer at once.
  Action enter() override;

  // The area under the cursor becomes the current area.
  void syncCurrent();
  // The cursor goes to the current area.
  void cursorToCurrent();
  // The cursor goes to the first area with unread letters, else to the first
  // area with letters, else to the first area.
  void firstUnread();
  // Every row is drawn again from the areas' counts (they changed while the
  // list was shown).
  void refreshRows();
  void nextWithLetters();
  void previousWithLetters();

  bool infoShown() const { return infoShown_; }
  // The list B opens (may be null: B does nothing); it must outlive this one.
  void setPacketTexts(PacketTextList* texts) { texts_ = texts; }

 private:
  void openInfoBox(const BoxGeometry& g);
  // The letter list of the area under the cursor, as Enter; skipList: on
  // to the viewer when the area has unread letters.
  Action openArea(bool skipList);
  // !: the reply packet written now; an error to tell, else nothing.
  Action saveReplies();
  Action enterLetter();
  // / (ask) and N: the next letter of any area that holds the text; its
  // area is entered and the letter opened.
  Action search(bool ask);
  // B: the bulletins and files of the packet, when it carries any.
  Action packetTexts();

  ScreenHost& host_;
  MailCore& core_;
  LetterWindow& viewer_;
  LetterList& letters_;
  std::unique_ptr<ShadowWindow> infoBox_;  // exists while open and infoShown_
  bool infoShown_;
  bool personalColumn_ = false;  // the driver marks personal letters
  PacketTextList* texts_ = nullptr;
};

}  // namespace orv
