// Orvandel - letters/TaglineFile.h
// The tagline file: one tagline per line, read in pieces of at most 76
// characters, new taglines appended at its end.

#pragma once

#include <string>
#include <vector>

namespace orv {

// Longest tagline; a longer line of the file gives several taglines.
constexpr int kTaglineMax = 76;

// The largest tagline file read. A file that is no regular file, or is
// larger, is neither read nor written.
constexpr long long kTaglineFileLimit = 4LL << 20;

// Reads the taglines of the file at path into *out: every line cut into
// pieces of kTaglineMax characters, empty pieces (empty lines) skipped, line
// ends (LF or CR LF) removed. A line that is valid UTF-8 is read as UTF-8,
// any other line as code page 437 (the form of older files). With utf8 the
// taglines are UTF-8 (a code page 437 line converted); without it code page
// 437 bytes (a UTF-8 line with '?' for what the set lacks). False, *out
// untouched, when the file cannot be opened; *problem (when given) then says
// why for a file that is there.
bool readTaglines(const std::string& path, std::vector<std::string>* out, bool utf8 = false,
                  std::string* problem = nullptr);

// text without its trailing blanks; a text of blanks keeps one.
std::string trimTagline(const std::string& text);

// Stores text as a new tagline: trimmed, and appended with a line feed
// unless it is empty or equal to one of taglines. True when it was written.
bool storeTagline(const std::string& path, const std::vector<std::string>& taglines,
                  const std::string& text);

}  // namespace orv
