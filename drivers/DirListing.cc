// Orvandel - drivers/DirListing.cc

#include "drivers/DirListing.h"

#include <algorithm>

#include "core/FileUtil.h"
#include "platform/Signals.h"

namespace orv {

namespace {

// Takes a snapshot of a directory in the constructor and answers later questions from it; the disk
// is touched again only when openFound opens a file. The searches and select() move one cursor,
// selection_, and name(), modTime() and size() read the entry under it, so these three follow a
// successful search or select(). Another search changes what they report.
const std::string kNoName;

}  // namespace

DirListing::DirListing(const std::string& directory, bool readableSuffices)
    : directory_(directory) {
  std::vector<std::string> names;
  if (!platform::listDirectory(directory, &names)) {
    status_ = Status::IOError("Could not open directory.", directory);
    return;
  }
  for (const std::string& n : names) {
    // The entries gathered so far stay and status_ is not touched, so a listing cut short here
    // does not show it.
    if (platform::terminationRequested()) break;  // the reader ends
    if (n[0] == '.') continue;
    std::string path = directory + "/" + n;
    platform::FileStatus st;
    if (!platform::statFile(path, &st) || !(st.isRegular || st.isDirectory)) continue;
    if (!(readableSuffices ? platform::canRead(path) : platform::canReadWrite(path))) continue;
    entries_.push_back(Entry{n, st.mtime, st.size});
  }
}

int DirListing::select(int index) {
  if (index >= -1 && index < count()) selection_ = index;
  return index;
}

const std::string& DirListing::name() const {
  // name() returns a reference, so the empty answer must be an object that outlives the call.
  if (selection_ < 0 || selection_ >= count()) return kNoName;
  return entries_[selection_].name;
}

std::time_t DirListing::modTime() const {
  if (selection_ < 0 || selection_ >= count()) return 0;
  return entries_[selection_].mtime;
}

long DirListing::size() const {
  if (selection_ < 0 || selection_ >= count()) return 0;
  return entries_[selection_].size;
}

bool DirListing::matches(const std::string& name, const char* pattern) const {
  // ".inf" matches "MAIL.INF" by its ending; "control.dat" matches "CONTROL.DAT" but not
  // "old-control.dat".
  return pattern[0] == '.' ? endsWithNoCase(name, pattern) : sameNoCase(name, pattern);
}

const char* DirListing::find(const char* pattern) {
  // With -1 the search starts at entry 0; after a miss the cursor stays at -1, so size() gives 0.
  selection_ = -1;
  return findNext(pattern);
}

const char* DirListing::findNext(const char* pattern) {
  if (!pattern) return nullptr;
  for (int i = selection_ + 1; i < count(); ++i) {
    if (matches(entries_[i].name, pattern)) {
      selection_ = i;
      return entries_[i].name.c_str();
    }
  }
  return nullptr;
}

platform::FilePtr DirListing::openFound(const char* pattern, const char* mode) {
  const char* found = find(pattern);
  if (!found) return nullptr;
  // Only a regular file is opened: a FIFO would block, a device never end.
  return platform::openRegularFile(directory_ + "/" + found, mode);
}

void DirListing::sort(Order order) {
  if (order == Order::ByName) {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
  } else if (order == Order::NewestFirst) {
    // Entries with equal times come out in no fixed order, since std::sort is not stable.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.mtime > b.mtime; });
  }
}

}  // namespace orv
