// Orvandel - auxiliary/HelpWindow.h
// The keys of the current screen: a strip of up to three rows of three
// key/description pairs below the list screens, or a pop-up box with one key
// a line over the letter viewer.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "auxiliary/KeyHelp.h"
#include "screen/Mouse.h"
#include "screen/ScreenId.h"
#include "screen/Window.h"

namespace orv {

class MailCore;

// Keys and their descriptions by row and column; an empty slot has neither.
struct KeyTable {
  const char* keys[3][3];
  const char* descriptions[3][3];
};

class HelpWindow {
 public:
  // core is read for the options and the open service; it must outlive this.
  explicit HelpWindow(MailCore& core);
  HelpWindow(const HelpWindow&) = delete;
  HelpWindow& operator=(const HelpWindow&) = delete;

  // Shows the keys of a screen state: the strips of the service, packet,
  // file, reply manager, area and letter lists (the letter list without
  // FullsizeLetterList), the viewer's key box; other states show nothing.
  void show(ScreenId state);
  // Deletes what show made, and the key help box.
  void hide();
  // The key help box of a list screen over it (F1 or ?): every key of the
  // screen's row a line (the reply area's keys where it has its own);
  // pickOffered: the address book offers P. False when the screen has no
  // keys.
  bool showKeyBox(ScreenId state, bool pickOffered = false);
  // Deletes the key help box; the screen below must be drawn again.
  void hideKeyBox();
  // The keys of a screen's row now: the reply area's where they differ.
  const std::vector<KeyHelpLine>& keysOf(ScreenId state) const;
  // The lines of keys offered for the open service and the options, as the
  // box writes them.
  std::vector<std::string> shownLines(const std::vector<KeyHelpLine>& keys, bool pickOffered) const;
  // Makes the strip and writes a table into it.
  void buildStrip(const KeyTable& table);

  int middleColumn() const { return middleColumn_; }  // window column of the middle pairs
  int rightColumn() const { return rightColumn_; }    // window column of the right pairs
  // The key of the strip shown at screen row/col (on the key or its
  // description), where a click stands for that key; 0 for none.
  int keyAt(int row, int col) const;
  // The strip or box now shown, or nullptr.
  const Window* window() const { return window_.get(); }
  // The key help box now shown over a list, or nullptr.
  const Window* keyBox() const { return keyBox_.get(); }

 private:
  void writePair(int row, int col, const char* key, const char* description);
  void showAreaListStrip();
  void showLetterListStrip();
  void showViewerKeys();
  // A box of lines in columns, centred on the screen.
  std::unique_ptr<Window> makeKeyBox(const std::vector<std::string>& lines) const;

  MailCore& core_;
  std::unique_ptr<Window> window_;  // made by show, deleted by hide
  std::unique_ptr<Window> keyBox_;  // the key help box over a list
  KeySpots stripKeys_;              // the pairs written into the strip
  int middleColumn_ = 0;
  int rightColumn_ = 0;
};

}  // namespace orv
