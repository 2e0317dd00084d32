// Orvandel - auxiliary/AnsiViewer.h
// The ANSI viewer: shows a letter with ANSI escape sequences as a page of
// coloured cells that the user scrolls, and replays it character by
// character on the whole screen (V) until a key is pressed.

#pragma once

#include <memory>
#include <string>

#include "auxiliary/AnsiInterpreter.h"
#include "screen/View.h"
#include "screen/Window.h"

namespace orv {

class DisplayCharset;

class AnsiViewer : public View {
 public:
  // charset turns the text's characters into console characters; it must
  // outlive the viewer.
  explicit AnsiViewer(const DisplayCharset& charset);
  ~AnsiViewer() override;

  // What to show next: the text (copied), its title for the status line and
  // its character set. The view starts at the top.
  void setContent(const std::string& text, const std::string& title, bool latin1);
  // Builds the windows and the page and shows it; redefines the colour
  // pairs the page needs.
  void open();
  // Puts the colour pairs back and deletes the page and the windows.
  void close();
  // Space, Page Down/Up, Down, Up, Home, End scroll the page; V replays it.
  // False for any other key.
  bool handleKey(int key);

  // View: open and close show and hide it; its keys go to handleKey.
  void show(bool) override { open(); }
  void hide() override { close(); }
  bool shown() const override { return isOpen(); }
  void redraw() override;
  Action key(int key) override { return handleKey(key) ? Action() : Action::ignored(); }
  // The replay on the whole screen; any key stops it.
  void animate();
  // The status line: word (null: " ANSI View"), ": " and the title.
  void setStatus(const char* word);

  bool isOpen() const { return bodyWindow_ != nullptr; }
  int topLine() const { return topLine_; }
  int lineCount() const { return page_ ? page_->lineCount() : 0; }
  // The page's spare pair for black on black (0: none).
  int sparePair() const { return page_ ? page_->sparePair() : 0; }
  Window* bodyWindow() const { return bodyWindow_.get(); }
  Window* statusWindow() const { return statusWindow_.get(); }

 private:
  class ReplayCanvas;

  void drawPage();
  void drawRow(int row);

  const DisplayCharset& charset_;
  std::string text_;
  std::string title_;
  bool latin1_ = false;
  int topLine_ = 0;
  int bodyRows_ = 0;
  std::unique_ptr<AnsiInterpreter> page_;
  std::unique_ptr<Window> topWindow_;     // title line, row 0
  std::unique_ptr<Window> bodyWindow_;    // the page, rows 1 to LINES - 2
  std::unique_ptr<Window> statusWindow_;  // status line, row LINES - 1
};

}  // namespace orv
