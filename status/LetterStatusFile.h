// Orvandel - status/LetterStatusFile.h
// The read and marked state of the letters of a mail file or a message base,
// which the reader never writes into: kept in a file of the reader's own in
// the information directory, one per mail file, named after it and keyed by
// its path. Each letter is one key, chosen by its driver to stay the same
// while the letter is there (a Message-ID, a message number).

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv {

class LetterStatusFile {
 public:
  // The status file of the mail file or base directory at source, in the
  // directory infDir. An empty infDir, or a source that cannot be found,
  // gives a file that is not usable().
  LetterStatusFile(const std::string& infDir, const std::string& source);

  // True when the state can be kept: the source was found, infDir is a
  // directory the user may write, and load found no file it had to leave
  // alone.
  bool usable() const;
  // What load told about a file it left alone (not a regular file, too
  // large, unreadable), for the user; empty when there was none.
  const std::string& problem() const { return problem_; }
  // The largest status file read: a line of 26 bytes per letter kept.
  static constexpr long long kFileLimit = 256LL << 20;
  // The path of the status file; empty when there is no source.
  const std::string& path() const { return path_; }

  // Words of letters: (key, word), in the order of their keys.
  using Words = std::vector<std::pair<uint64_t, uint32_t>>;

  // The words kept for the source; empty when there is no file, or it
  // belongs to another source, or it is not a status file. A file that is
  // no regular file or is larger than kFileLimit is not read (a FIFO does
  // not stop the open): problem() tells of it, and from then on save
  // leaves it as it is.
  Words load();
  // Writes the words under a temporary name and renames that over the
  // status file, so the file is either the old one or the new one whole.
  // No words removes the file. False when it cannot be written.
  bool save(Words words) const;
  // The word of key in words (as load gives them), or nullptr.
  static const uint32_t* find(const Words& words, uint64_t key);

  // The key of a text (64-bit FNV-1a).
  static uint64_t keyOf(std::string_view text);
  // The key of the n-th letter (from 2) that has the same key as an
  // earlier one, so that copies of one letter keep their own state.
  static uint64_t repeatedKey(uint64_t key, int n);

 private:
  std::string infDir_;
  std::string source_;  // absolute, links resolved
  std::string path_;
  std::string problem_;  // a file load left alone; save then writes nothing
};

}  // namespace orv
