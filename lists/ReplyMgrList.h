// Orvandel - lists/ReplyMgrList.h
// The reply packet manager: the systems whose reply packets were recorded in
// the inf directory. Enter reopens one; K deletes its record, its reply
// packet or both; O switches between name and date order.

#pragma once

#include "core/Status.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/ListWindow.h"

namespace orv {

class DirListing;
class MailCore;
class ScreenHost;

class ReplyMgrList : public ListWindow {
 public:
  // host and core must outlive the list. The order comes from SortSystemsBy.
  ReplyMgrList(ScreenHost& host, MailCore& core);
  ~ReplyMgrList() override;

  int itemCount() override { return static_cast<int>(infoIndex_.size()); }
  void drawLine(int row) override;
  // A: address book; K, Delete: the kill dialog; O: name or date order;
  // Left and Right move the cursor.
  Action handleKey(int key) override;
  void open() override;
  void close() override;

  // Reads the inf directory again and keeps its information files.
  void scan();
  // Enter: reopens the system under the cursor (its area list, or the
  // error box with why it failed).
  Action enter() override;
  // Reopens the system under the cursor: OK, or why it failed.
  Status activate();

  // The information file of row i ("" outside the list).
  std::string infoName(int i) const;
  // The path of row i's reply packet when it exists and can be read and
  // written.
  std::optional<std::string> replyPacket(int i) const;

 private:
  void sortListing();
  // K: the kill dialog; the refusal of a shared home, else nothing.
  Action kill();

  ScreenHost& host_;
  MailCore& core_;
  bool sortByName_;                      // else newest first
  std::unique_ptr<DirListing> listing_;  // the inf directory, remade by scan
  std::vector<int> infoIndex_;           // listing indexes of the information files
};

}  // namespace orv
