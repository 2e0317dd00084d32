// Orvandel - config/RcReader.h
// Reads the option lines of the rc file into the option table.

#pragma once

#include <cstdio>
#include <string>

namespace orv {

class Config;

class RcReader {
 public:
  // The longest piece of a line read at once; the rest of a longer line is
  // read as a line of its own.
  static constexpr std::size_t kLineMax = 127;

  // "config" must remain live while this reader is in use.
  explicit RcReader(Config& config);

  // Reads the next line of file: at most kLineMax characters, up to and
  // including the newline; a carriage return just before the newline is
  // dropped. False at the end of the file.
  static bool readLine(std::FILE* file, std::string& line);

  // Handles one line as readLine gives it: skips comments and blank lines,
  // otherwise stores the option's value in its slot. Returns an empty text,
  // or the message the program has to end with ("Unknow option '...'.",
  // "Empty option '...'.", "Invalid value, option '...'.").
  std::string handleLine(const std::string& line);

  // Reads every line of file; stops at the first bad line and returns its
  // message (empty when the whole file was good).
  std::string readFile(std::FILE* file);

 private:
  Config& config_;
  bool inComment_ = false;  // the previous piece of this line began a comment
};

}  // namespace orv
