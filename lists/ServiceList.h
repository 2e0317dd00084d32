// Orvandel - lists/ServiceList.h
// The first screen: the services the reader can open (offline mail packets,
// mail files and databases, the reply packet manager, the Demo service).

#pragma once

#include "screen/ListWindow.h"

namespace orv {

class FetchDesk;
class FileList;
class MailCore;
class PacketList;
class ReplyMgrList;
class ScreenHost;

// The services of the list.
enum class Service : int {
  None,     // no row under the cursor
  Packets,  // offline mail packets: the packet list
  Files,    // mail files and message bases: the file list
  Replies,  // the reply packet manager
  Bbses,    // the BBSes mail is fetched from and sent to
  Demo,     // the Demo service, opened at once
};

class ServiceList : public ListWindow {
 public:
  // host asks the quit question; packets, files and replies are the lists
  // Enter goes to, desk has the BBS list. All must outlive the list.
  ServiceList(ScreenHost& host, MailCore& core, PacketList& packets, FileList& files,
              ReplyMgrList& replies, FetchDesk& desk);

  int itemCount() override { return serviceCount_; }
  void drawLine(int row) override;
  // A: address book; P, F, R, G, D: the cursor on that service, then Enter;
  // Left and Right move the cursor.
  Action handleKey(int key) override;
  void open() override;
  void close() override;
  // Enter: the list of the chosen service (the reply packet manager when
  // there are no packets and CallReplyMgr is set), or the Demo service
  // opened; the error box when there is nothing to list.
  Action enter() override;
  // A back key: the program ends when the user says so (Alt-X asks not).
  Leave leave(bool quitNow) override;

  // The service of the cursor row.
  Service chosen() const;
  // Puts the cursor on the service of key ('P', 'F', 'R', 'G', 'D').
  void pointAt(int key);

 private:
  ScreenHost& host_;
  MailCore& core_;
  PacketList& packets_;
  FileList& files_;
  ReplyMgrList& replies_;
  FetchDesk& desk_;
  int serviceCount_;  // 4 without the Demo service, else 5
};

}  // namespace orv
