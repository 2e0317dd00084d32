// Orvandel - app/ScreenState.h
// The screens the controller shows one at a time.

#pragma once

enum ScreenState : int {
  ScreenNone = 0,            // nothing shown yet
  ScreenServiceList = 1,     // the service list
  ScreenPacketList = 2,      // the packets of the packet directory
  ScreenFileList = 3,        // the configured mail files and message bases
  ScreenReplyMgr = 4,        // the reply packet manager
  ScreenAreaList = 5,        // the areas of the open service
  ScreenLetterList = 6,      // the letters of one area
  ScreenLetter = 7,          // the letter viewer
  ScreenLetterHelp = 8,      // the letter viewer with its key summary
  ScreenLittleAreaList = 9,  // pop-up: the little area list
  ScreenAddressbook = 10,    // pop-up: the address book
  ScreenTaglines = 11,       // pop-up: the tagline list
  ScreenAnsi = 12,           // the ANSI viewer
};
