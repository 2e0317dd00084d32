// Orvandel - tests/support/ReaderSteps.h
// Steps of the end-to-end tests that many of them take the same way: a
// packet opened from the packet list, a letter answered, the tagline box
// passed, the service left with its replies saved, a reply packet's text.
// Each step waits for the screen it leads to and fails the test when that
// does not come.

#pragma once

#include <string>

#include "tests/support/Tmux.h"

namespace orvtest {

// From the service list: the packet list (waiting for row), then Enter on
// the cursor's packet, until its area list shows.
void openPacketFromList(const Tmux& tmux, const std::string& row);
// From the area list: the last area (End) entered and its first letter
// shown (waiting for "Subj: <subject>").
void readLastAreasLetter(const Tmux& tmux, const std::string& areaTitle,
                         const std::string& subject);
// From the viewer: the letter list, then the area list again.
void backToAreaList(const Tmux& tmux, const std::string& areaTitle);
// From the area list: the last area's first letter shown, R pressed and the
// header box accepted, so that the editor runs.
void answerLastAreasLetter(const Tmux& tmux, const std::string& areaTitle,
                           const std::string& subject);
// The tagline box, when it comes, left with Escape.
void passTaglineBox(const Tmux& tmux);
// From the viewer: back to the area list (backToAreaList) and out of the service, the
// lastread pointers not saved and the replies saved, until the packet list
// shows row again.
void leaveSavingReplies(const Tmux& tmux, const std::string& areaTitle, const std::string& row);
// The same from the area list.
void leaveAreaListSavingReplies(const Tmux& tmux, const std::string& row);
// Every file of the reply packet at path, unpacked and put one after the
// other; "" when it cannot be unpacked.
std::string replyPacketText(const std::string& path);

}  // namespace orvtest
