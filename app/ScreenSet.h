// Orvandel - app/ScreenSet.h
// One object of every screen, made in the order in which they need each
// other, and the binding of the screen table's rows to them.

#pragma once

#include "auxiliary/AnsiViewer.h"
#include "letters/AttachmentList.h"
#include "letters/LetterComposer.h"
#include "letters/LetterWindow.h"
#include "letters/TaglineList.h"
#include "lists/AddressbookList.h"
#include "lists/AreaList.h"
#include "lists/BbsList.h"
#include "lists/FetchDesk.h"
#include "lists/FileList.h"
#include "lists/LetterList.h"
#include "lists/LittleAreaList.h"
#include "lists/PacketList.h"
#include "lists/ReplyMgrList.h"
#include "lists/ServiceList.h"

namespace orv {

class DisplayCharset;
class MailCore;
class ScreenHost;
class ScreenTable;

class ScreenSet {
 public:
  // The screens of host over core; the ANSI viewer shows text through
  // charset. All three must outlive the screens.
  ScreenSet(ScreenHost& host, MailCore& core, const DisplayCharset& charset);
  ScreenSet(const ScreenSet&) = delete;
  ScreenSet& operator=(const ScreenSet&) = delete;

  // Makes each screen object the view of its row of table.
  void bind(ScreenTable& table);

  FetchDesk fetchDesk;              // sending and fetching mail, the passwords of the run
  LetterWindow letterWindow;        // the viewer, with and without its key summary
  PacketList packetList;            // the packets of the packet directory
  FileList fileList;                // the configured mail files and message bases
  ReplyMgrList replyMgrList;        // the reply packet manager
  BbsList bbsList;                  // the BBSes of bbs.lst
  ServiceList serviceList;          // the first screen
  LetterList letterList;            // the letters of an area
  AreaList areaList;                // the areas of the open service
  LittleAreaList littleAreaList;    // pop-up: the area chooser
  AddressbookList addressbookList;  // pop-up: the address book
  TaglineList taglineList;          // pop-up: the taglines
  AttachmentList attachmentList;    // pop-up: the files that came with the letter
  AnsiViewer ansiViewer;            // ANSI art of a letter
  LetterComposer composer;          // the viewer's letter writing
};

}  // namespace orv
