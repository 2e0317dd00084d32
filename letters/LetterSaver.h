// Orvandel - letters/LetterSaver.h
// Letters copied out as text: the start of a forward's letter file, and
// letters appended to a file the user names (the name is remembered for
// the rest of the run).

#pragma once

#include <cstdio>
#include <string>

#include "letters/LetterActions.h"

#include "core/TextCoding.h"
#include "screen/Action.h"

namespace orv {

class LetterWindow;
class MailCore;
class ScreenHost;

class LetterSaver {
 public:
  // core, host and viewer must outlive the saver.
  LetterSaver(MailCore& core, ScreenHost& host, LetterWindow& viewer);

  // Writes the forward of the current letter into the letter file at path
  // (area, origin, recipient, subject, the text and the end mark); a file
  // that cannot be written stays as it is. The texts are in the file's
  // coding (letters/LetterFile.h).
  void writeForward(const std::string& path, TextCoding fileCoding = TextCoding::Cp437);
  // Asks for the file name and appends the letters of the choice to it;
  // *written (may be null) tells whether a letter was written. The error to
  // tell: an unusable file gives "Could not append to file"; no matching
  // letter gives "No ... message found", and a file made empty by the
  // attempt is removed.
  Action saveLetters(SaveChoice choice, bool* written = nullptr);
  // Appends the current letter in the saved-letter form to file: in UTF-8
  // on a terminal that shows Unicode; elsewhere a UTF-8 letter in UTF-8,
  // every other one in the console's bytes.
  void writeSavedLetter(std::FILE* file);

  // The file name typed last.
  const std::string& fileName() const { return fileName_; }

 private:
  MailCore& core_;
  ScreenHost& host_;
  LetterWindow& viewer_;
  std::string fileName_;  // the last name typed, offered again
};

}  // namespace orv
