// Orvandel - lists/PacketList.h
// The packets of the packet directory with their dates, sizes and the
// unread and total letters the statistics file remembers; Enter opens one,
// K deletes one, O switches between name and date order.

#pragma once

#include "core/Status.h"

#include <cstdint>
#include <ctime>
#include <memory>

#include "screen/ListWindow.h"

namespace orv {

class DirListing;
class MailCore;
class StatsFile;
class ScreenHost;

class PacketList : public ListWindow {
 public:
  // host and core must outlive the list. The order comes from SortPacketsBy.
  PacketList(ScreenHost& host, MailCore& core);
  // Writes the statistics file back when it was read.
  ~PacketList() override;

  int itemCount() override;
  void drawLine(int row) override;
  // A: address book; K, Delete: delete the packet after a question;
  // O: name or date order; Left and Right move the cursor.
  Action handleKey(int key) override;
  void open() override;
  void close() override;

  // Reads the packet directory again (the statistics on the first call) and
  // looks every packet up in the statistics, so that records of packets
  // that are gone are dropped when the file is written.
  void scan();
  // Enter: opens the packet under the cursor (its area list, or the error
  // box with why it failed).
  Action enter() override;
  // Opens the packet under the cursor: OK, or why it failed.
  Status activate();
  // Records the letters of the packet packetName whose file time is
  // packetTime.
  void updateStats(const std::string& packetName, std::time_t packetTime, int total, int unread);

 private:
  void sortListing();
  Action deleteCurrent();

  ScreenHost& host_;
  MailCore& core_;
  bool sortByName_;                      // else newest first
  std::unique_ptr<DirListing> listing_;  // the packet directory, remade by scan
  std::unique_ptr<StatsFile> stats_;     // made by the first scan
  int extra_ = 0;                        // columns a long name adds to the box
};

}  // namespace orv
