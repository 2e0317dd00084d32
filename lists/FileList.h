// Orvandel - lists/FileList.h
// The mail files and message bases named in the configuration: a Hudson
// message base, a JAM message base (a directory of bases, or a tosser's
// area list) and a Unix mail file. Enter opens the one under the cursor.

#pragma once

#include "core/Status.h"

#include <string>
#include <vector>

#include "screen/ListWindow.h"

namespace orv {

class MailCore;

class FileList : public ListWindow {
 public:
  // Reads the HudsonMsgBase, JamMsgBase, JamAreas and UnixMail options
  // once. ui and core must outlive the list.
  explicit FileList(MailCore& core);

  int itemCount() override { return configuredCount(); }
  void drawLine(int row) override;
  // A: address book; Left and Right move the cursor.
  Action handleKey(int key) override;
  void open() override;
  void close() override;

  // Number of rows: the kinds whose option is set.
  int configuredCount() const { return static_cast<int>(rows_.size()); }
  // Enter: opens the file or base under the cursor (its area list, or the
  // error box with why it failed).
  Action enter() override;
  // Opens the file or base under the cursor: OK, or why it failed.
  Status activate();

 private:
  struct Row {
    const char* label;  // "Hudson Message Base", "JAM Message Base", "Unix Mail File"
    std::string path;   // the option's value
    bool isFile;        // a mail file (else a directory)
  };

  MailCore& core_;
  // Columns of the path beside the label (none in the narrowest box).
  int pathColumns() const;

  std::vector<Row> rows_;  // the configured kinds, in table order
};

}  // namespace orv
