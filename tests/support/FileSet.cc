// Orvandel - tests/support/FileSet.cc

#include "tests/support/FileSet.h"

#include "tests/support/FileChecks.h"

#include <cerrno>
#include <cstring>
#include <strings.h>

namespace orvtest {

// Keeps named byte strings in insertion order and writes them to a directory on request. Adding
// and removing match names exactly, while lookups ignore letter case, so two names differing only
// in case can coexist and a lookup finds the earlier one.
FileSet& FileSet::put(const std::string& name, std::string bytes) {
  for (NamedFile& f : files_) {
    if (f.name == name) {
      // Replacing keeps the file's place in the order.
      f.bytes = std::move(bytes);
      return *this;
    }
  }
  files_.push_back(NamedFile{name, std::move(bytes)});
  return *this;
}

FileSet& FileSet::merge(const FileSet& other) {
  for (const NamedFile& f : other.files_) put(f.name, f.bytes);
  return *this;
}

bool FileSet::remove(const std::string& name) {
  for (auto it = files_.begin(); it != files_.end(); ++it) {
    if (it->name == name) {
      // The erase invalidates the iterator, so the loop must return right away.
      files_.erase(it);
      return true;
    }
  }
  return false;
}

std::string* FileSet::find(const std::string& name) {
  for (NamedFile& f : files_) {
    if (strcasecmp(f.name.c_str(), name.c_str()) == 0) return &f.bytes;
  }
  return nullptr;
}

const std::string* FileSet::find(const std::string& name) const {
  // The other overload changes nothing in the set, so casting const away only shares the search.
  return const_cast<FileSet*>(this)->find(name);
}

std::string FileSet::get(const std::string& name) const {
  const std::string* bytes = find(name);
  return bytes ? *bytes : std::string();
}

std::vector<std::string> FileSet::names() const {
  std::vector<std::string> out;
  for (const NamedFile& f : files_) out.push_back(f.name);
  return out;
}

bool FileSet::writeTo(const std::string& dir, std::string* error) const {
  for (const NamedFile& f : files_) {
    std::string path = dir + "/" + f.name;
    // The time is set after the content because writing would update it again. A negative time_
    // skips this step.
    if (!writeWhole(path, f.bytes) || (time_ >= 0 && !setMtime(path, time_))) {
      if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
      // Files written before the failure stay in the directory.
      return false;
    }
  }
  return true;
}

}  // namespace orvtest
