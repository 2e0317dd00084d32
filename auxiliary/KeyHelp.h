// Orvandel - auxiliary/KeyHelp.h
// The keys of every screen as its key help box lists them (F1 or ? on the
// list screens, ? or F1 in the letter viewer): one line a key, in groups
// that an empty line separates. A new key of a screen gets its line in the
// table of that screen (KeyHelp.cc).

#pragma once

#include <string>
#include <vector>

namespace orv {

// When a line is shown: always, or only while what the key needs is there.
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

// One line: "key: description". A line whose key is null is the gap
// between two groups.
struct KeyHelpLine {
  const char* key;
  const char* description;
  KeyShown shown;
};

// The screens that have a key help box, and the two kinds of letter list
// and viewer (the reply area has keys of its own).
enum class KeyHelpTable : int {
  Services,
  Packets,
  Files,
  ReplyManager,
  Areas,
  Letters,
  ReplyLetters,
  LittleAreas,
  Addressbook,
  Taglines,
  Viewer,
  ReplyViewer,
};

// Every line of a table, in order, conditions not yet applied: the screen's
// own keys, then (on the lists) the movement keys and the keys that work on
// every screen.
std::vector<KeyHelpLine> keyHelpLines(KeyHelpTable table);

// A line as the box writes it: the key (one blank before it unless it is a
// control key written "^X"), ": " and the description; a gap is empty.
std::string keyHelpText(const KeyHelpLine& line);

// The lines split into columns of at most maxRows lines each, as few
// columns as will do and the columns as even as groups allow: a group stays
// whole in one column when it fits, and no column begins with a gap. Empty
// when maxRows < 1.
std::vector<std::vector<std::string>> keyHelpColumns(const std::vector<std::string>& lines,
                                                     int maxRows);

}  // namespace orv
