// Orvandel - lists/ServiceList.h
// The first screen: the services the reader can open (offline mail packets,
// mail files and databases, the reply packet manager, the Demo service).

#pragma once

#include "lists/ListWindow.h"

namespace orv {

struct Options;

// The services of the list.
enum class Service : int {
  None,     // no row under the cursor
  Packets,  // offline mail packets: the packet list
  Files,    // mail files and message bases: the file list
  Replies,  // the reply packet manager
  Demo,     // the Demo service, opened at once
};

class ServiceList : public ListWindow {
 public:
  // "options" must outlive the list.
  explicit ServiceList(const Options& options);

  int itemCount() override { return serviceCount_; }
  void drawLine(int row) override;
  // A: address book; P, F, R, D: the cursor on that service, then Enter;
  // Left and Right move the cursor.
  Action handleKey(int key) override;
  void open() override;
  void close() override;

  // The service of the cursor row.
  Service chosen() const;
  // Puts the cursor on the service of key ('P', 'F', 'R', 'D').
  void pointAt(int key);

 private:
  int serviceCount_;  // 3 without the Demo service, else 4
};

}  // namespace orv
