// Orvandel - lists/PacketList.h
// The packets of the packet directory with their dates, sizes and the
// unread and total letters the statistics file remembers; Enter opens one,
// K deletes one, O switches between name and date order.

#pragma once

#include "core/Status.h"

#include <memory>

#include "screen/ListWindow.h"

namespace orv {

class DirListing;
class FetchDesk;
class MailCore;
class ScreenHost;

class PacketList : public ListWindow {
 public:
  // host and core must outlive the list. The order comes from SortPacketsBy.
  PacketList(ScreenHost& host, MailCore& core);
  ~PacketList() override;

  int itemCount() override;
  void drawLine(int row) override;
  // A: address book; K, Delete: delete the packet after a question;
  // O: name or date order; G: sends and fetches with every BBS, then shows
  // the packets; Left and Right move the cursor.
  Action handleKey(int key) override;
  void open() override;
  void close() override;

  // Reads the packet directory again and looks every packet up in the
  // core's statistics, so that records of packets that are gone are dropped
  // when the file is written.
  void scan();
  // Enter: opens the packet under the cursor (its area list, or the error
  // box with why it failed).
  Action enter() override;
  // Opens the packet under the cursor: OK, or why it failed.
  Status activate();
  // Where G sends and fetches mail (none: G does nothing); it must outlive
  // the list.
  void setFetchDesk(FetchDesk* desk) { desk_ = desk; }

 private:
  void sortListing();
  Action deleteCurrent();

  ScreenHost& host_;
  MailCore& core_;
  bool sortByName_;                      // else newest first
  std::unique_ptr<DirListing> listing_;  // the packet directory, remade by scan
  int extra_ = 0;                        // columns a long name adds to the box
  FetchDesk* desk_ = nullptr;            // G: send and fetch
};

}  // namespace orv
