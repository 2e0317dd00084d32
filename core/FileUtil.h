// Orvandel - core/FileUtil.h
// Small path, file and text helpers used by every subsystem. Paths are built
// with "/"; a path buffer holds at most 255 characters; "\" is accepted as a
// separator wherever a path is taken apart.

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace orv {

// Paths and names.

// dir cut to (254 - length of name) characters, "/", then name: at most 255
// characters in all.
std::string joinPath(const std::string& dir, const std::string& name);
// The path as shown in messages and handed to commands: native paths here, so
// the path itself.
std::string dosPath(const std::string& path);
// "~/x" (or "~\x") becomes $HOME followed by "/x" when HOME is set and the
// result has at most 255 characters; any other path is returned as it is.
std::string expandHome(const std::string& path);
// A path that does not begin at the root ("/") taken from base: base joined
// with it; an empty or absolute path is returned as it is.
std::string absolutePath(const std::string& path, const std::string& base);
// A non-empty path that ends in "/" or "\" gets "/." appended (joinPath with
// "."), so that it still names the directory; any other path is unchanged.
std::string markDirPath(const std::string& path);
// The name with a "." appended when its last path component has no dot, so an
// archiver adds no extension of its own. Unchanged when the component has a
// dot, is empty, or the name already has 255 characters.
std::string markNoExtension(const std::string& name);
// The path split at its last "/" or "\": with wantName the part after it (the
// whole path when there is none); otherwise the part before it, "." when there
// is no separator, and the separator itself when it is the first character.
std::string splitPath(const std::string& path, bool wantName);
// The characters of name before its first dot (all of them when it has none).
std::string stemOf(const std::string& name);
// An 8.3 name: at most 8 characters of stemOf(name), ".", at most 3 of ext.
std::string makeDosName(const std::string& name, const std::string& ext);

// Files.

// Modification time of the file at path; 0 when it cannot be read.
std::time_t fileTime(const std::string& path);
// Sets the modification time of path to t and its access time to now.
// False when the time could not be set.
bool setFileTime(const std::string& path, std::time_t t);
// Size of the file at path in bytes; -1 when it cannot be read.
long fileSize(const std::string& path);
// Creates joinPath(dir, name) as an empty file, or truncates it; a symbolic
// link there is not followed. Errors are ignored.
void createEmptyFile(const std::string& dir, const std::string& name);
// Copies source over target (created or truncated, never through a symbolic
// link). 0 on success; 1 when a file cannot be opened, read or written (the
// system's reason in *reason when it is given).
int copyFile(const std::string& source, const std::string& target, std::string* reason = nullptr);
// Replaces *out with the bytes of the open file from where it stands to its
// end; false on a read error (*out then holds what was read).
bool readRest(std::FILE* file, std::string* out);
// Replaces *out with the whole content of the file at path; false when it
// cannot be opened (*out empty) or read (*out holds what was read), with
// the system's reason in *reason when it is given.
bool readWholeFile(const std::string& path, std::string* out, std::string* reason = nullptr);
// When dir can be listed: removes every entry of it whose name does not
// begin with "." (files, links, empty directories) and returns true.
// Otherwise nothing changes and the result is false. The working directory
// stays as it is.
bool clearDirectory(const std::string& dir);
// Creates a new private directory "ov" + six unique characters inside
// directory (when empty: inside TMPDIR, TEMP or TMP, else /tmp) and returns its
// path; an empty text ("Out of temporary filenames.") when none can be made.
std::string tempName(const std::string& directory = std::string());
// The name of the operating system shown in the version text ("Linux").
std::string systemName();

// Little-endian fields of file formats. p must have room for the field.

// p[0] + 256 * p[1].
std::uint16_t readLE16(const unsigned char* p);
// p[0] + 2^8 * p[1] + 2^16 * p[2] + 2^24 * p[3].
std::uint32_t readLE32(const unsigned char* p);
// Stores the low 16 bits of v at p, low byte first.
void writeLE16(unsigned char* p, unsigned v);
// Stores v at p, low byte first.
void writeLE32(unsigned char* p, std::uint32_t v);
// The integer part of the 4-byte Microsoft Binary Format number at p (as QWK
// index files store record numbers); the sign bit is ignored. Exponent bytes
// 0 to 128 (values below 1) give 0; a value too large for a long gives LONG_MAX.
long mbfToLong(const unsigned char* p);

inline std::uint16_t readLE16(const char* p) {
  return readLE16(reinterpret_cast<const unsigned char*>(p));
}
inline std::uint32_t readLE32(const char* p) {
  return readLE32(reinterpret_cast<const unsigned char*>(p));
}
inline void writeLE16(char* p, unsigned v) { writeLE16(reinterpret_cast<unsigned char*>(p), v); }
inline void writeLE32(char* p, std::uint32_t v) {
  writeLE32(reinterpret_cast<unsigned char*>(p), v);
}
inline long mbfToLong(const char* p) {
  return mbfToLong(reinterpret_cast<const unsigned char*>(p));
}

// Texts.

// In place: every byte below 32 becomes a blank, then trailing blanks are
// removed; the first character stays even when it is a blank.
void cleanValue(std::string& s);
// s with its control characters made visible, for messages that carry text
// from outside (an rc value, a path) to the terminal: a C0 control or DEL
// becomes "^" and a letter ("^[" for Escape, "^?" for DEL); a C1 control,
// written as UTF-8 or as a lone byte, and every byte that is not part of a
// valid UTF-8 sequence become "\xNN"; a character that changes the
// direction of the text or shows nothing (isBidiControl, isInvisibleFormat)
// becomes "\uNNNN". Printable text, UTF-8 included, stays.
std::string visibleControls(std::string_view s);
// path as the user knows it: below home (not empty), "~" and the rest.
std::string tildePath(const std::string& path, const std::string& home);
// s, a text of console bytes (code page 437 or Latin-1), with only its C0
// controls and DEL made visible as visibleControls makes them; every byte
// from 0x80 on is a character of the set and stays.
std::string visibleControlBytes(std::string_view s);
// s without the blanks and TABs at its start and end.
std::string trimBlanks(const std::string& s);
// In place: cuts s at its last newline, if it has one.
void chopNewline(std::string& s);
// raw as a read in text mode gives it: every carriage return right before a
// line feed is dropped.
std::string textModeOf(const std::string& raw);
// In place: a to z become A to Z; every other byte stays.
void upcaseString(std::string& s);
// With letter case ignored (A-Z taken as a-z, every other byte as it is):
// a equals b; s begins with prefix; s ends with tail.
bool sameNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view s, std::string_view prefix);
bool endsWithNoCase(std::string_view s, std::string_view tail);
// s without its first four characters when they are "RE: " in any letter
// case; otherwise s.
std::string skipReplyPrefix(const std::string& s);
// With wantHead the part of s before the first sep (all of s when there is
// none); otherwise the part after that sep (empty when there is none).
std::string splitAt(const std::string& s, char sep, bool wantHead);
// Appends ch to out when text is shorter than limit characters.
void appendIfShorter(const std::string& text, std::string& out, std::size_t limit, char ch);
// The command cut to 255 characters, a blank, the argument cut to 255.
std::string joinCommand(const std::string& command, const std::string& argument);

}  // namespace orv
