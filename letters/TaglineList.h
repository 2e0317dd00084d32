// Orvandel - letters/TaglineList.h
// The pop-up list of the user's taglines: the tagline for the letter being
// written is picked here, typed in new, drawn at random, or the file is
// read again. One list lives as long as the screen controller.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screen/ListWindow.h"

namespace orv {

struct Options;

class TaglineList : public ListWindow {
 public:
  // Reads the tagline file of the taglines option; nothing is chosen.
  // "options" must outlive the list.
  explicit TaglineList(const Options& options);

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

  const std::vector<std::string>& taglines() const { return taglines_; }
  // Why the last load left the file alone (shown in the list), or empty.
  const std::string& problem() const { return problem_; }

 private:
  const Options& options_;
  int chosen_ = -1;                    // index of the chosen tagline, -1 for none
  bool inputRow_ = false;              // an empty row for a new tagline follows the list
  std::string lineFormat_;             // "%-76.76s" for the line width
  std::vector<std::string> taglines_;  // in file order
  std::string problem_;                // why the file was left alone, or empty
  unsigned seed_ = 0;                  // of the random choice, from the clock at each open
};

}  // namespace orv
