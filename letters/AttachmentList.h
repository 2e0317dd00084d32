// Orvandel - letters/AttachmentList.h
// The pop-up list of the files that came with the letter in the viewer:
// Enter saves the one under the cursor, '|' pipes it to a command.

#pragma once

#include <vector>

#include "drivers/MailDriver.h"
#include "screen/ListWindow.h"

namespace orv {

class AttachmentSaver;
class MailCore;
class ScreenHost;

class AttachmentList : public ListWindow {
 public:
  // host, core and saver must outlive the list.
  AttachmentList(ScreenHost& host, MailCore& core, AttachmentSaver& saver);

  int itemCount() override { return static_cast<int>(attachments_.size()); }
  // Name, type and size of the attachment.
  void drawLine(int row) override;
  // '|': the attachment under the cursor to a command.
  Action handleKey(int key) override;
  void open() override;
  void close() override;

  // View: the rows are the current letter's attachments, read before the
  // list is shown; Enter saves the one under the cursor and the list stays.
  void prepare(ScreenId below, int mode) override;
  Action enter() override;
  void release() override { attachments_.clear(); }

 private:
  ScreenHost& host_;
  MailCore& core_;
  AttachmentSaver& saver_;
  std::vector<Attachment> attachments_;
  bool utf8Names_ = false;  // the names are UTF-8 (a mail letter's)
};

}  // namespace orv
