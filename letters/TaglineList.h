// Orvandel - letters/TaglineList.h
// The pop-up list of the user's taglines: the tagline for the letter being
// written is picked here, typed in new, drawn at random, or the file is
// read again. One list lives as long as the screen controller.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/TextCoding.h"
#include "screen/ListWindow.h"

namespace orv {

class DisplayCharset;
struct Options;
class ScreenHost;

class TaglineList : public ListWindow {
 public:
  // Reads the tagline file of the taglines option; nothing is chosen.
  // "options" and charset (may be null: code page 437 throughout) must
  // outlive the list. While the terminal shows Unicode the taglines are
  // read, typed and written in UTF-8.
  explicit TaglineList(const Options& options, const DisplayCharset* charset = nullptr);

  int itemCount() override;
  void drawLine(int row) override;
  // Every key that reaches the list chooses the tagline under the cursor;
  // then E types a new tagline, L reads the file again, R moves to a random
  // tagline, Left and Right move up and down.
  Action handleKey(int key) override;
  // Enter: the tagline under the cursor is chosen.
  void take() override;
  // Shows the list box with its key help; nothing is chosen until a key
  // reaches handleKey.
  void open() override;
  void close() override;

  // Reads the tagline file; a file that cannot be read keeps the list.
  void load();
  // Asks for a new tagline, pre-filled with text (in the list when it is
  // open, else in a box of its own) and appends it to the file unless it is
  // empty or already there; then reads the file again.
  void addTagline(const std::string& text);
  // Moves the cursor to a tagline chosen at random (nothing when empty).
  void chooseRandom();
  // The chosen tagline, or none.
  std::optional<std::string> chosenTagline() const;
  // The chosen tagline as a letter file of fileCoding holds it
  // (letters/LetterFile.h), or none.
  std::optional<std::string> chosenTagline(TextCoding fileCoding) const;
  // The screens below are drawn again through host (may be null) when a
  // box of the list's own goes; host must outlive the list.
  void setHost(ScreenHost* host) { host_ = host; }
  // The taglines are held in UTF-8 (else in code page 437).
  bool utf8() const { return utf8_; }

  const std::vector<std::string>& taglines() const { return taglines_; }
  // Why the last load left the file alone (shown in the list), or empty.
  const std::string& problem() const { return problem_; }

 private:
  // The key help below the list; typing: what the keys do while a new
  // tagline is typed in the list's last row.
  void drawKeys(bool typing);
  // The terminal shows Unicode now.
  bool unicodeNow() const;

  const Options& options_;
  const DisplayCharset* charset_;
  ScreenHost* host_ = nullptr;
  bool editing_ = false;                // the input row is being edited
  std::unique_ptr<ListFrame> retired_;  // the list's window of before a new layout
  bool utf8_ = false;                   // the taglines were read as UTF-8
  int chosen_ = -1;                     // index of the chosen tagline, -1 for none
  bool inputRow_ = false;               // an empty row for a new tagline follows the list
  std::string lineFormat_;              // "%-76.76s" for the line width
  std::vector<std::string> taglines_;   // in file order
  std::string problem_;                 // why the file was left alone, or empty
  unsigned seed_ = 0;                   // of the random choice, from the clock at each open
};

}  // namespace orv
