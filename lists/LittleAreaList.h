// Orvandel - lists/LittleAreaList.h
// The small area chooser the letter viewer pops up to ask for a target area:
// every area letters may be written in, or only the netmail areas.

#pragma once

#include <vector>

#include "screen/ListWindow.h"

namespace orv {

class AreaList;
class MailCore;
class ScreenHost;

class LittleAreaList : public ListWindow {
 public:
  // host, core and areas (whose area is current again when the chooser is
  // left) must outlive the list.
  LittleAreaList(ScreenHost& host, MailCore& core, AreaList& areas);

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

  // View: the rows are built for the mode before the chooser is shown
  // (they stay while it is only shown again); Enter takes the cursor row's
  // area; when the chooser is left its rows go and the area list's area is
  // current again.
  void prepare(ScreenId below, int mode) override;
  int pick() override { return cursorArea(); }
  void release() override;

 private:
  ScreenHost& host_;
  MailCore& core_;
  AreaList& areaList_;
  std::vector<int> areas_;  // the area number of each row
};

}  // namespace orv
