// Orvandel - lists/PacketTextList.h
// The pop-up list of the texts the open packet carries beside its letters
// (drivers/PacketTexts.h), opened from the area list with B: Enter shows
// the one under the cursor in the ANSI viewer.

#pragma once

#include <vector>

#include "drivers/PacketTexts.h"
#include "screen/ListWindow.h"

namespace orv {

class MailCore;
class ScreenHost;

class PacketTextList : public ListWindow {
 public:
  // host and core must outlive the list.
  PacketTextList(ScreenHost& host, MailCore& core);

  int itemCount() override { return static_cast<int>(texts_.size()); }
  void drawLine(int row) override;
  Action handleKey(int key) override;
  void open() override;
  void close() override;

  // View: the rows are the open packet's texts, found before the list is
  // shown; Enter takes the one under the cursor (its row, -1 for none).
  void prepare(ScreenId below, int mode) override;
  int pick() override { return itemCount() > 0 ? cursor_ : -1; }
  void release() override {}

  // The packet's texts as the list shows them.
  const std::vector<PacketText>& texts() const { return texts_; }
  // Text k shown in the ANSI viewer (its escape sequences as colours, any
  // other text as it is); an error to tell when it cannot be read.
  Action showText(int k);

 private:
  ScreenHost& host_;
  MailCore& core_;
  std::vector<PacketText> texts_;
};

}  // namespace orv
