// Orvandel - tests/support/FileSet.h
// The files of a packet, message base or reply packet as the builders make
// them: names with their exact bytes, in the order they were added. A test may
// change, add or remove files before writing or packing the set.

#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace orvtest {

struct NamedFile {
  std::string name;   // plain file name, no directory part
  std::string bytes;  // exact content
};

class FileSet {
 public:
  // Files written by writeTo get this modification time, so that archives
  // made from them are the same from run to run (2024-01-15 12:00:00 UTC).
  static constexpr std::time_t kDefaultTime = 1705320000;

  // Adds a file, or replaces the bytes of the file with exactly that name.
  FileSet& put(const std::string& name, std::string bytes);
  // Adds every file of other (replacing files of the same name).
  FileSet& merge(const FileSet& other);
  // Removes the file with exactly that name; false when there is none.
  bool remove(const std::string& name);
  // The bytes of the file with that name, ignoring letter case; nullptr when
  // absent. The pointer stays valid until the set is changed.
  std::string* find(const std::string& name);
  const std::string* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }
  // The bytes of the named file; a missing file gives an empty text.
  std::string get(const std::string& name) const;

  const std::vector<NamedFile>& files() const { return files_; }
  std::vector<std::string> names() const;
  size_t size() const { return files_.size(); }

  // Modification time given to the written files; -1 leaves the current time.
  FileSet& setTime(std::time_t when) {
    time_ = when;
    return *this;
  }
  std::time_t time() const { return time_; }

  // Writes every file into the existing directory dir. False on the first
  // failure, with a message in *error when error is given.
  bool writeTo(const std::string& dir, std::string* error = nullptr) const;

 private:
  std::vector<NamedFile> files_;
  std::time_t time_ = kDefaultTime;
};

}  // namespace orvtest
