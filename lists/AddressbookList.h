// Orvandel - lists/AddressbookList.h
// The address book as a pop-up list: Enter hands the entry under the cursor
// to the letter viewer as the recipient of the next letter; P adds the
// sender of the current letter to the file.

#pragma once

#include <vector>

#include "lists/AddressbookFile.h"
#include "screen/ListWindow.h"

namespace orv {

class LetterWindow;
class MailCore;
class ScreenHost;

class AddressbookList : public ListWindow {
 public:
  // host, core and viewer must outlive the list.
  AddressbookList(ScreenHost& host, MailCore& core, LetterWindow& viewer);

  int itemCount() override { return static_cast<int>(entries_.size()); }
  void drawLine(int row) override;
  // P: add the current letter's sender (when offered; one already listed
  // gets the cursor instead); E: edit the entry under the cursor; N: a new
  // entry typed in (name and address); K and Delete: delete the entry under
  // the cursor after a question; Left and Right move the cursor.
  Action handleKey(int key) override;
  // Enter: the entry under the cursor becomes the viewer's recipient.
  void take() override;
  // Whether the letter viewer is the screen below, where P is offered; set
  // before open.
  void setOverViewer(bool overViewer) { overViewer_ = overViewer; }
  // View: before it is shown over below, P is offered over the viewer.
  void prepare(ScreenId below, int) override { setOverViewer(below == ScreenId::Letter); }
  // Builds the box and reads the file.
  void open() override;
  // Frees the entries and deletes the box.
  void close() override;

  // Reads the file again and draws the list.
  void load();

  const std::vector<AddressEntry>& entries() const { return entries_; }
  // The names are held in UTF-8 (the terminal showed Unicode at load).
  bool utf8() const { return utf8_; }
  // P is offered (the box shows its key).
  bool pickOffered() const { return pickOffered_; }

 private:
  Action pickFromLetter();
  // E (adding: N, the fields empty, the entry appended).
  Action editEntry(bool adding = false);
  // A name held in console bytes as the file takes it: UTF-8 on a terminal
  // that shows Unicode.
  std::string fileName(const std::string& name) const;
  Action deleteEntry();
  // The notice that the file is not written while another reader holds the
  // home.
  static Action sharedHome();

  ScreenHost& host_;
  MailCore& core_;
  LetterWindow& viewer_;
  bool overViewer_ = false;            // the letter viewer is below
  int pickedEntry_ = -1;               // the entry of the cursor row when it was drawn
  std::vector<AddressEntry> entries_;  // in file order
  bool pickOffered_ = false;           // P adds the sender of the current letter
  bool utf8_ = false;                  // the names are held in UTF-8 (else code page 437)
};

}  // namespace orv
