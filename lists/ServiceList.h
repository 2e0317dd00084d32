// Orvandel - lists/ServiceList.h
// The first screen: the services the reader can open (offline mail packets,
// mail files and databases, the reply packet manager, the Demo service).

#pragma once

#include "core/Status.h"

#include "lists/ListWindow.h"

class MailCore;
class UiController;

// Results of ServiceList::activate.
enum : int {
  SERVICE_SWITCHED = 0,     // the list has switched screens (or nothing was chosen)
  SERVICE_OPENED = 1,       // a service was opened: on to the area list
  SERVICE_NO_PACKETS = 2,   // "No packets found"
  SERVICE_NO_FILES = 3,     // "No files/databases found"
  SERVICE_NO_REPLIES = 4,   // "No reply information found"
  SERVICE_ERROR = 5,        // "Error in service"
};

class ServiceList : public ListWindow {
 public:
  // ui and core must outlive the list.
  ServiceList(UiController& ui, MailCore& core);

  int itemCount() override { return serviceCount_; }
  void drawLine(int row) override;
  // A: address book; P, F, R, D: choose that service as with Enter;
  // Left and Right move the cursor.
  void handleKey(int key) override;
  void open() override;
  void close() override;

  // Opens the service of the cursor row or enters its list (results above;
  // for SERVICE_ERROR failure() tells why).
  int activate();
  const Status& failure() const { return failure_; }

 private:
  UiController& ui_;
  MailCore& core_;
  int serviceCount_;  // 3 without the Demo service, else 4
  Status failure_;  // why the last open failed
};
