// Orvandel - lists/AddressbookList.h
// The address book as a pop-up list: Enter hands the entry under the cursor
// to the letter viewer as the recipient of the next letter; P adds the
// sender of the current letter to the file.

#pragma once

#include <vector>

#include "lists/AddressbookFile.h"
#include "lists/ListWindow.h"

class MailCore;
class UiController;

class AddressbookList : public ListWindow {
 public:
  // ui and core must outlive the list.
  AddressbookList(UiController& ui, MailCore& core);

  int itemCount() override { return static_cast<int>(entries_.size()); }
  void drawLine(int row) override;
  // Enter: the entry becomes the recipient; P: add the current letter's
  // sender (when offered); Left and Right move the cursor.
  void handleKey(int key) override;
  // Builds the box and reads the file.
  void open() override;
  // Frees the entries and deletes the box.
  void close() override;

  // Reads the file again and draws the list.
  void load();

  const std::vector<AddressEntry>& entries() const { return entries_; }

 private:
  void pickFromLetter();

  UiController& ui_;
  MailCore& core_;
  int pickedEntry_ = -1;              // the entry of the cursor row when it was drawn
  std::vector<AddressEntry> entries_; // in file order
  bool pickOffered_ = false;          // P adds the sender of the current letter
};
