// Orvandel - letters/LetterFile.h
// The file a letter is written in: made in the work directory, handed to the
// user's editor, completed with signature, tagline and tear line, and
// brought into the character set it is stored in.

#pragma once

#include <ctime>
#include <optional>
#include <string>

class DisplayCharset;

// Creates the next free letter file "<area number>.<nnn>" (the number cut to
// 8 characters and kept a plain name, nnn from 001 to 999) in dir, empty and
// readable by the owner only, and returns its path. When all 999 names are
// taken (or none can be made) the result is empty: "Out of reply filenames.".
std::string newReplyFile(const std::string& dir, const std::string& areaNumber);

// Runs the editor option on path (the path is one argument, never parsed)
// with the screen handed over; the editor's exit status. On a terminal that
// shows the console's bytes as Unicode (Screen::unicode) the editor works
// in UTF-8 as well: see the next form.
int runEditor(const std::string& editor, const std::string& path);
// The same; with utf8 the file holds UTF-8 while the editor runs: the
// console's bytes (code page 437, or Latin-1 with latin1) are turned into
// UTF-8 just before and back just after (consoleToUtf8, utf8ToConsole). The
// file keeps its time across the two steps, and an editor that changes
// nothing leaves it exactly as it was.
int runEditor(const std::string& editor, const std::string& path, bool utf8, bool latin1);

// What a file holds at one moment, to tell whether an editor changed it.
struct FileSnapshot {
  bool exists = false;
  std::time_t mtime = 0;
  std::string content;
};
FileSnapshot snapshotFile(const std::string& path);
// True when the file's time or content differ from the snapshot (a file
// saved within the second it was written in still counts as changed).
bool changedSince(const std::string& path, const FileSnapshot& before);

// Translates the file in place: saving, the typed text into code page 437
// (toStorage); preparing, the stored text for the console (toDisplay with
// latin1). CR LF line ends become LF. The file keeps its modification time.
// Returns the characters read (a line end counts as one); 0, and the file
// unchanged, when it cannot be read or its new copy cannot be written.
long convertFile(const std::string& path, bool saving, const DisplayCharset& charset,
                 bool latin1);

// The contents of the signature file, none when it is not set or cannot be
// read.
std::optional<std::string> readSignature(const char* path);

// Whether a letter ends with a tagline: in Internet areas without a
// signature file (the tagline is the signature then), and in areas that are
// neither Internet nor netmail areas.
bool wantsTagline(bool internet, bool netmail, bool hasSignature);

// What is appended to a letter: in Internet areas the signature ("\n-- \n"
// and the file) or else the tagline as signature ("\n-- \n<tagline>\n"); in
// other areas "\n... <tagline>\n" where one belongs; then, with tearLine
// and outside netmail and Internet areas, "--- <version>\n" (after an empty
// line when no tagline was written).
std::string endingsText(bool internet, bool netmail, bool tearLine,
                        const std::optional<std::string>& signature,
                        const std::optional<std::string>& tagline, const std::string& version);
