// Orvandel - lists/LittleAreaList.h
// The small area chooser the letter viewer pops up to ask for a target area:
// every area letters may be written in, or only the netmail areas.

#pragma once

#include <vector>

#include "lists/ListWindow.h"

namespace orv {

class MailCore;
class ScreenHost;

class LittleAreaList : public ListWindow {
 public:
  // host and core must outlive the list.
  LittleAreaList(ScreenHost& host, MailCore& core);

  int itemCount() override { return static_cast<int>(areas_.size()); }
  void drawLine(int row) override;
  // C: translation toggle; everything else but the movement keys is
  // ignored (Enter and the back keys are the controller's).
  Action handleKey(int key) override;
  void open() override;
  void close() override;

  // Fills the rows: mode 1 every area but the reply and personal areas,
  // another mode only the netmail areas among them. The cursor starts on
  // the area of the current letter when it is a row (in netmail mode only
  // when the current area is a netmail area), else on the first row.
  void build(int mode);
  // The area of the cursor row; -1 when there are no rows.
  int cursorArea() const;
  // Frees the rows (the chooser was left).
  void release() { areas_.clear(); }

 private:
  ScreenHost& host_;
  MailCore& core_;
  std::vector<int> areas_;  // the area number of each row
};

}  // namespace orv
