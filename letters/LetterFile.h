// Orvandel - letters/LetterFile.h
// The file a letter is written in: made in the work directory, handed to the
// user's editor, completed with signature, tagline and tear line, and
// brought into the character set it is stored in.
//
// The file's coding is the one the letter is stored in (the reply coding,
// AreaSet::replyCoding):
//  - TextCoding::Cp437, every classic packet: while the letter is written
//    the file holds the console's bytes (code page 437, or Latin-1 on a
//    Latin-1 console); the editor gets them as UTF-8 on a UTF-8 terminal
//    and gives them back as bytes; convertFile (saving, Cp437) turns them
//    into code page 437, '?' for what the editor left outside the set.
//  - TextCoding::Utf8, for systems that take UTF-8 letters: the file holds
//    UTF-8 throughout, the editor gets it as it is, and convertFile
//    (saving, Utf8) gives back UTF-8 (a byte that is not UTF-8 is taken as
//    a console byte).
// letterFileText brings any letter's text (a quote, a forward, a reply
// taken up again) into the file's form, so one letter never mixes sets.

#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "core/TextCoding.h"

namespace orv {

class DisplayCharset;
class TerminalHandover;

// text of a letter held in coding, in the form it takes in a letter file
// of fileCoding: for a Cp437 file the console's bytes as the screen shows
// them (toDisplay; a UTF-8 text with '?' for what the console's set
// lacks), for a Utf8 file UTF-8 (an 8-bit text through its own set, or
// Latin-1 while the translation toggle is on; invalid bytes of a UTF-8 text
// as U+FFFD).
std::string letterFileText(const std::string& text, TextCoding coding, TextCoding fileCoding,
                           const DisplayCharset& charset);

// Creates the next free letter file "<area number>.<nnn>" (the number cut to
// 8 characters and kept a plain name, nnn from 001 to 999) in dir, empty and
// readable by the owner only, and returns its path. When all 999 names are
// taken (or none can be made) the result is empty: "Out of reply filenames.".
std::string newReplyFile(const std::string& dir, const std::string& areaNumber);

// Runs the editor option on path (the path is one argument, never parsed)
// with the terminal handed over through terminal; the editor's exit
// status. On a terminal that shows the console's bytes as Unicode
// (Screen::unicode) the editor works in UTF-8 as well: see the next form.
int runEditor(TerminalHandover& terminal, const std::string& editor, const std::string& path);
// The same; with utf8 the file holds UTF-8 while the editor runs: the
// console's bytes (code page 437, or Latin-1 with latin1) are turned into
// UTF-8 just before and back just after (consoleToUtf8, utf8ToConsole). The
// file keeps its time across the two steps, and an editor that changes
// nothing leaves it exactly as it was.
int runEditor(TerminalHandover& terminal, const std::string& editor, const std::string& path,
              bool utf8, bool latin1);
// The editor on a letter file of fileCoding: a Cp437 file as the first form
// does it, a Utf8 file handed over as it is.
int runEditor(TerminalHandover& terminal, const std::string& editor, const std::string& path,
              TextCoding fileCoding);

// Asked when the editor left characters in a letter file of console bytes
// that the console's set does not have (an editor in UTF-8): those
// characters, each once, in the order of the text. True stores the letter
// with '?' in their place; false gives it back to the editor as it is.
using LostCharacters = std::function<bool(const std::u32string& characters)>;
// runEditor for a Cp437 file that asks (ask may be empty: '?' without a
// question) before a character of the letter is lost.
int runEditor(TerminalHandover& terminal, const std::string& editor, const std::string& path,
              TextCoding fileCoding, const LostCharacters& ask);
int runEditor(TerminalHandover& terminal, const std::string& editor, const std::string& path,
              bool utf8, bool latin1, const LostCharacters& ask);
// The characters of UTF-8 text that the console's set (code page 437, or
// Latin-1 with latin1) does not have, each once, in text order.
std::u32string charactersOutsideConsole(const std::string& text, bool latin1);
// The question asked then: the codes of the characters (the first three),
// and whether to send the letter with '?' in their place.
std::string unsendableQuestion(const std::u32string& characters);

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
long convertFile(const std::string& path, bool saving, const DisplayCharset& charset, bool latin1);
// The same for a letter file of coding: Cp437 and Latin-1 as above (saving
// stores code page 437; preparing shows a stored text of that set); Utf8
// keeps UTF-8 both ways, saving takes each byte that is not UTF-8 as a
// console byte (utf8WithConsoleBytes).
long convertFile(const std::string& path, bool saving, const DisplayCharset& charset,
                 TextCoding coding);

// The largest signature file used.
constexpr long long kSignatureLimit = 1LL << 20;
// The contents of the signature file, none when it is not set or cannot be
// read, or is no regular file of at most kSignatureLimit bytes (a FIFO does
// not stop the reader).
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

}  // namespace orv
