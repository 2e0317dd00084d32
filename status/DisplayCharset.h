// Orvandel - status/DisplayCharset.h
// The console's character set and the user's translation toggle, and the
// rule that turns letter text into console text (and typed text into the
// stored code page 437). A UTF-8 letter is shown as itself on a terminal
// that shows Unicode, else in the console's byte set.

#pragma once

#include <string>

#include "core/TextCoding.h"

namespace orv {

class DisplayCharset {
 public:
  // consoleLatin1: the console shows ISO-8859-1 (else code page 437).
  // The translation toggle starts off.
  explicit DisplayCharset(bool consoleLatin1 = false) : consoleLatin1_(consoleLatin1) {}

  // The console shows ISO-8859-1.
  bool consoleLatin1() const { return consoleLatin1_; }
  // The terminal shows Unicode (Screen::unicode): UTF-8 text can be shown as
  // itself. Off until the screen controller knows its terminal.
  bool unicodeTerminal() const { return unicodeTerminal_; }
  void setUnicodeTerminal(bool on) { unicodeTerminal_ = on; }
  // True when toDisplay leaves text of this coding in UTF-8 (a UTF-8 letter
  // on a terminal that shows Unicode); every other display text is made of
  // console bytes.
  bool showsUtf8(TextCoding coding) const { return coding == TextCoding::Utf8 && unicodeTerminal_; }
  // The user's toggle: take every letter as Latin-1.
  bool translationToggle() const { return translationToggle_; }
  // Sets the toggle; returns its previous value.
  bool setTranslationToggle(bool on);
  // Inverts the toggle and returns the new value; the caller redraws.
  bool toggleTranslation();

  // Translates text in place from the letter's set (latin1, or any letter
  // while the toggle is on) to the console's, when the two differ; bytes
  // below 0x80 never change. Returns text.
  std::string& toDisplay(std::string& text, bool latin1) const;
  // The same by the letter's coding: code page 437 and Latin-1 as above;
  // UTF-8 unchanged where showsUtf8, else in the console's byte set with
  // '?' for what it lacks (utf8ToCharset). The translation toggle never
  // applies to UTF-8.
  std::string& toDisplay(std::string& text, TextCoding coding) const;
  // text of coding as toDisplay shows it, made UTF-8 (utf8) or console
  // bytes: for a line where it meets texts of another coding.
  std::string displayText(std::string text, TextCoding coding, bool utf8) const;
  // The byte c as toDisplay would make it.
  unsigned char toDisplayChar(unsigned char c, bool latin1) const;
  // A copy of text passed through toDisplay, kept in convertedText() until
  // the next call.
  const std::string& copyToDisplay(bool latin1, const std::string& text);
  // The text made by the last copyToDisplay.
  const std::string& convertedText() const { return convertedText_; }
  // On a Latin-1 console translates text typed by the user in place to code
  // page 437, the set every stored text uses; otherwise leaves it. Returns text.
  std::string& toStorage(std::string& text) const;

  // The two tables: code page 437 to Latin-1, and Latin-1 to code page 437.
  // Characters without a counterpart become an ASCII look-alike.
  static unsigned char cp437ToLatin1(unsigned char c);
  static unsigned char latin1ToCp437(unsigned char c);

 private:
  // The table toDisplay uses for latin1, or null when no translation applies.
  const unsigned char* displayTable(bool latin1) const;

  bool consoleLatin1_;              // the console shows ISO-8859-1
  bool unicodeTerminal_ = false;    // the terminal shows UTF-8 text as itself
  bool translationToggle_ = false;  // take every letter as Latin-1
  std::string convertedText_;       // the copy made by copyToDisplay
};

}  // namespace orv
