// Orvandel - platform/OwnFile.h
// Opening the files the reader keeps for itself in its home (status and
// read-mark files, the rescue list and texts, the address book, taglines,
// statistics, the rc file, lists of systems): something else put in place
// of one, a FIFO, a device or a file far too large, must neither stop the
// reader nor fill its memory, and is left as it is.

#pragma once

#include <cstddef>
#include <string>

#include "platform/Files.h"

namespace orv {

namespace platform {

// How opening or reading one of the reader's own files went.
struct OwnFileCheck {
  enum Kind {
    Ready,       // a regular file no larger than the limit: opened or read
    Missing,     // nothing there
    NotRegular,  // a FIFO, device, directory or socket: left alone
    TooLarge,    // larger than the limit: left alone
    Failed,      // there, but it could not be opened or read
  };
  Kind kind = Missing;
  long long size = 0;   // the size found (TooLarge, Ready)
  long long limit = 0;  // the largest size taken
  std::string reason;   // Failed: the system's reason

  bool ready() const { return kind == Ready; }
  // True when something is there that was not read: the caller must not
  // write over it.
  bool refused() const { return kind == NotRegular || kind == TooLarge || kind == Failed; }
};

// Opens path for reading ("rb") when it is a regular file of at most limit
// bytes. The open itself never waits (a FIFO does not block it) and never
// changes the file. Null otherwise, with *check saying why.
FilePtr openOwnFile(const std::string& path, long long limit, OwnFileCheck* check);
// Reads the whole of such a file into *out (cleared first). A file that grew
// past the limit while it was read counts as TooLarge and *out is cleared.
OwnFileCheck readOwnFile(const std::string& path, long long limit, std::string* out);

// What the user is told about a file that was not read (empty for Ready and
// Missing), naming it: "<path> is not a regular file: left alone.",
// "<path> is too large (3000000000 bytes, at most 1048576): left alone.",
// "<path> could not be read: <reason>."
std::string ownFileMessage(const std::string& path, const OwnFileCheck& check);

}  // namespace platform

}  // namespace orv
