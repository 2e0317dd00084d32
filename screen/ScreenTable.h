// Orvandel - screen/ScreenTable.h
// One row for every screen: whether it is a pop-up, where Enter and the
// back keys go, its keys with the help line of each and when it is offered,
// and the screen object that shows it. The screen flow, the key help boxes
// and the viewer's key summary read the rows; a new screen is one row here
// and one class that implements View.

#pragma once

#include <vector>

#include "screen/ScreenId.h"

namespace orv {

class View;

// When a key is offered: always, or only while what it needs is there.
enum class KeyShown : int {
  Always,
  DemoService,     // the Demo service is offered (OmitDemoService is off)
  SkipLetterList,  // the SkipLetterList option is on
  ReplyDriver,     // the open service writes replies
  MarkBits,        // the current area keeps the marked bits
  ReadBit,         // the current area keeps the read bit
  SortableArea,    // the current area is neither the personal nor the reply area
  PickOffered,     // address book: the sender of the letter being read can be added
};

// One key of a screen as its help lists it: "key: description". A line
// whose key is null is the gap between two groups.
struct KeyHelpLine {
  const char* key;
  const char* description;
  KeyShown shown;
};

// What Enter does on a screen.
enum class EnterGoes : int {
  Nothing,  // nothing is shown
  Screen,   // the screen answers it (View::enter)
  Take,     // the pop-up takes its item and closes (View::pick)
  Back,     // as the back keys (the viewer's key summary)
};

// Where the back keys (Escape, Q, Ctrl-H, Backspace) go.
enum class BackGoes : int {
  Nothing,  // nothing is shown
  Quit,     // out of the program, when the screen's leave says Go
  Service,  // the open service is left (the controller's leave decides), to
            // the list it was opened from
  To,       // to the screen backTo (asking the screen first when asks)
  Return,   // to the screen it was shown from
  Close,    // the pop-up closes without a result
};

struct ScreenRow {
  ScreenId id = ScreenId::None;
  bool popup = false;  // shown over the screen that opened it
  EnterGoes enter = EnterGoes::Nothing;
  BackGoes back = BackGoes::Nothing;
  ScreenId backTo = ScreenId::None;       // BackGoes::To
  bool asks = false;                      // BackGoes::To: the screen's leave first
  ScreenId enteredFrom = ScreenId::None;  // shown from there it is entered anew
  bool keyBox = false;                    // F1 and ? show its key help box
  bool anyKeyBack = false;                // every other key goes back too
  bool welcome = false;                   // the welcome box stays below it
  std::vector<KeyHelpLine> keys;          // its keys in help order
  std::vector<KeyHelpLine> replyKeys;     // in the reply area, when they differ
  View* view = nullptr;                   // the screen object, bound by the program
};

class ScreenTable {
 public:
  // The rows as the program has them, no screen object bound.
  static const ScreenTable& standard();

  // The row of s (the row of None for an id without one).
  const ScreenRow& row(ScreenId s) const;
  // Every row, None first, in the order of ScreenId.
  const std::vector<ScreenRow>& rows() const { return rows_; }
  // The keys of s where the current area is the reply area or not.
  const std::vector<KeyHelpLine>& keysOf(ScreenId s, bool replyArea) const;
  // Makes view the screen object of s's row; it must outlive the table.
  void bind(ScreenId s, View& view);

 private:
  std::vector<ScreenRow> rows_;
};

}  // namespace orv
