// Orvandel - drivers/DirListing.h
// A snapshot of one directory: the usable entries with their times and sizes,
// a selection cursor, search by name or name ending, and sorting.

#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "core/Status.h"
#include "platform/Files.h"

namespace orv {

class DirListing {
 public:
  // Orders of sort().
  enum class Order : int {
    ByName = 0,       // byte-wise, letter case counts
    NewestFirst = 2,  // by modification time, newest first
  };

  // Reads directory; the working directory stays as it is.
  // Entries are every name not beginning with "." whose status can be read
  // and that the user can read and write (read-only files are left out,
  // subdirectories kept; FIFOs, devices and sockets, which no reader opens,
  // left out), in the order the system returns them. With readableSuffices a
  // file the user can only read is listed too: mail files and message bases
  // are never written, so a read-only mailbox still opens. When the
  // directory cannot be opened the listing is empty and status() says
  // "Could not open directory." with its name.
  explicit DirListing(const std::string& directory, bool readableSuffices = false);
  DirListing(const DirListing&) = delete;
  DirListing& operator=(const DirListing&) = delete;

  // OK, or why the directory could not be read.
  const Status& status() const { return status_; }
  // The directory name as given to the constructor.
  const std::string& directory() const { return directory_; }
  // Number of entries.
  int count() const { return static_cast<int>(entries_.size()); }
  // Makes index the selection when -1 <= index < count(), else leaves it;
  // returns index either way. -1 puts the selection before the first entry.
  int select(int index);
  // The selected index, -1 when the selection lies before the first entry.
  int selection() const { return selection_; }

  // Name (no directory), modification time and size of the selected entry.
  // REQUIRES: 0 <= selection() < count() (otherwise "", 0 and 0).
  const std::string& name() const;
  std::time_t modTime() const;
  long size() const;

  // Puts the selection before the first entry, then findNext(pattern).
  const char* find(const char* pattern);
  const char* find(const std::string& pattern) { return find(pattern.c_str()); }
  // Searches the entries after the selection. A pattern beginning with "."
  // matches every name ending in it, otherwise the whole name must equal it;
  // letter case is ignored either way. On a match the selection moves there
  // and its name is returned (valid until the listing is sorted or
  // destroyed); otherwise null, the selection unchanged. A null pattern
  // finds nothing.
  const char* findNext(const char* pattern);
  const char* findNext(const std::string& pattern) { return findNext(pattern.c_str()); }
  // find(pattern), then opens directory() + "/" + the found name with the
  // stdio mode; null when nothing is found or the file cannot be opened.
  platform::FilePtr openFound(const char* pattern, const char* mode);
  platform::FilePtr openFound(const std::string& pattern, const char* mode) {
    return openFound(pattern.c_str(), mode);
  }
  // Sorts the entries by SORT_BY_NAME or SORT_NEWEST_FIRST; another order
  // changes nothing. The selection index stays as it was.
  void sort(Order order);

 private:
  struct Entry {
    std::string name;   // bare file name
    std::time_t mtime;  // modification time in seconds
    long size;          // size in bytes
  };

  bool matches(const std::string& name, const char* pattern) const;

  Status status_;
  std::string directory_;
  std::vector<Entry> entries_;
  int selection_ = -1;
};

}  // namespace orv
