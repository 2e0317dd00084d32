// Orvandel - screen/ScreenId.h
// The screens the controller shows, one at a time; the pop-ups among them
// are shown over the screen that opened them. Each has its row in the
// screen table (screen/ScreenTable.h).

#pragma once

namespace orv {

enum class ScreenId : int {
  None = 0,            // nothing shown yet
  ServiceList = 1,     // the service list
  PacketList = 2,      // the packets of the packet directory
  FileList = 3,        // the configured mail files and message bases
  ReplyMgr = 4,        // the reply packet manager
  AreaList = 5,        // the areas of the open service
  LetterList = 6,      // the letters of one area
  Letter = 7,          // the letter viewer
  LetterHelp = 8,      // the letter viewer with its key summary
  LittleAreaList = 9,  // pop-up: the little area list
  Addressbook = 10,    // pop-up: the address book
  Taglines = 11,       // pop-up: the tagline list
  Ansi = 12,           // the ANSI viewer
  Attachments = 13,    // pop-up: the files that came with the letter shown
  BbsList = 14,        // the BBSes packets are fetched from and replies sent to
};

}  // namespace orv
