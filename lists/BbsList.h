// Orvandel - lists/BbsList.h
// The BBS list screen: the BBSes of bbs.lst with the kind of connection,
// whether it is encrypted, when each last brought a packet and how its last
// round trip ended. Enter sends and fetches with one BBS, A with all.

#pragma once

#include "screen/ListWindow.h"

namespace orv {

class FetchDesk;

class BbsList : public ListWindow {
 public:
  // desk runs the BBSes and must outlive the list.
  explicit BbsList(FetchDesk& desk);

  int itemCount() override;
  void drawLine(int row) override;
  // A: every BBS; Left and Right move the cursor.
  Action handleKey(int key) override;
  void open() override;
  void close() override;
  // Enter: the BBS under the cursor.
  Action enter() override;

 private:
  FetchDesk& desk_;
};

}  // namespace orv
