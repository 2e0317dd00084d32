// Orvandel - lists/FileList.h
// The mail files and message bases named in the configuration: a Hudson
// message base, a JAM message base (a directory of bases, or a tosser's
// area list) and a Unix mail file, or each mailbox of the directory
// UnixMail names, with its counts ($MAIL when UnixMail is not set). Enter
// opens the one under the cursor.

#pragma once

#include "core/Status.h"

#include <string>
#include <vector>

#include "screen/ListWindow.h"

namespace orv {

class MailCore;

class FileList : public ListWindow {
 public:
  // Reads the HudsonMsgBase, JamMsgBase, JamAreas and UnixMail options (or
  // $MAIL) once; the mailboxes of a directory are looked for each time the
  // list opens. core must outlive the list.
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
    std::string label;     // "Hudson Message Base", "Unix Mail File", a mailbox's name
    std::string path;      // the option's value, or the mailbox
    bool isFile;           // a mail file (else a directory)
    bool counted = false;  // a mailbox of a directory: its counts are shown
    int total = 0, unread = 0;
  };
  // The rows of the options; the mailboxes of a mailbox directory found now,
  // with their counts.
  void findRows();
  // The letters and unread letters of the mailbox at path, read as the
  // reader opens it (its read marks too); false when it cannot be opened.
  bool countLetters(const std::string& path, int* total, int* unread) const;

  MailCore& core_;
  // Columns of the path beside the label (none in the narrowest box).
  int pathColumns() const;

  std::vector<Row> rows_;         // the configured kinds, in table order
  std::string mailboxDirectory_;  // UnixMail (or $MAIL) names a directory of mailboxes
};

}  // namespace orv
