// Orvandel - bench/Inputs.h
// The seeded large inputs of the benchmark, made with the test builders and
// kept in a data directory, so that later runs reuse them:
//   qwk/BENCH.QWK        zipped QWK packet, 50,000 letters, 200 conferences
//   bluewave/BENCH.MO1   zipped Blue Wave packet of the same shape
//   hudson/              Hudson base, 30,000 messages on 200 boards
//   jam/                 JAM bases, 30,000 messages in 200 areas
//   mbox/mbox            mailbox of 100,000 letters (about 260 MB)
//   mbox500k/mbox        mailbox of 500,000 letters (about 1.3 GB), timed
//                        from start to letter list against mutt
//   realmail/mbox       mailbox of 100,000 letters with the headers of real
//                        mail (bench/RealMail.h, about 255 MB)
//   realmail500k/mbox   the same with 500,000 letters (about 1.3 GB), timed
//                        from start to letter list against mutt and alpine,
//                        with a search, the thread order and its memory
//   fetch/packet.qwk     zipped QWK packet of 50 MiB (a small packet and a
//                        file of seeded bytes), fetched from a loopback
//                        server against curl

#pragma once

#include <string>

#include "tests/support/LargeInputs.h"

namespace bench {

enum class Format {
  Qwk,
  BlueWave,
  Hudson,
  Jam,
  Mailbox,
  LargeMailbox,
  RealMailbox,
  LargeRealMailbox,
  Fetch
};

// "qwk", "bluewave", "hudson", "jam", "mbox", "mbox500k", "realmail",
// "realmail500k", "fetch".
const char* formatKey(Format format);
// "QWK", "Blue Wave", "Hudson", "JAM", "Mailbox", "Large mailbox", "Real
// mail", "Large real mail", "Fetching".
const char* formatTitle(Format format);
// Format of a key; false when there is none.
bool parseFormat(const std::string& key, Format* out);

// True for the mailboxes.
bool isMailbox(Format format);
// True for the mailboxes timed from start to letter list.
bool isLargeMailbox(Format format);

// The shape of each input.
orvtest::LargeShape inputShape(Format format);

class Inputs {
 public:
  explicit Inputs(const std::string& dataDir) : dir_(dataDir) {}

  const std::string& dir() const { return dir_; }
  // The directory of a format's input.
  std::string formatDir(Format format) const;
  // The packet file (QWK, Blue Wave), the base directory (Hudson, JAM) or
  // the mailbox file.
  std::string input(Format format) const;

  // Makes the input of format unless the one there was made from the same
  // shape; false with a message on failure.
  bool prepare(Format format, std::string* error) const;

 private:
  std::string dir_;
};

}  // namespace bench
