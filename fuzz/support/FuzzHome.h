// Orvandel - fuzz/support/FuzzHome.h
// What every fuzz target shares: a mail core on a private temporary home
// made once per process, fatal errors turned into an exception that the
// target catches (the reader would have ended with its message), and a walk
// through every area, letter and body of an open service, the way the
// screens use them.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/FuzzInput.h"

#include "config/Options.h"

namespace orv {
class MailCore;
}  // namespace orv

using namespace orv;

namespace fuzz {

// Thrown by the fatal-error hook; carries the message.
struct FatalEnd {
  std::string message;
};

// The process-wide home: orvnd/{down,up,inf} and work/{downwork,upwork,
// infwork} below a temporary directory that is removed at exit.
class Home {
 public:
  static Home& get();

  MailCore& core() { return *core_; }
  // The options the core reads; a target may change them before it opens.
  Options& options() { return options_; }
  std::string path(const std::string& relative) const;
  std::string downwork() const { return path("work/downwork"); }
  std::string upwork() const { return path("work/upwork"); }
  std::string replyDir() const { return path("orvnd/up"); }
  std::string infDir() const { return path("orvnd/inf"); }

  // Closes any open service, empties every directory of the home and sets the
  // options back to their start values.
  void reset();
  // Writes the files into dir; returns false when one cannot be written.
  bool put(const std::string& dir, const std::vector<fuzzinput::File>& files);
  bool put(const std::string& dir, const std::string& name, const std::string& data);

 private:
  Home();
  void setDefaults();
  std::string root_;
  Options options_;
  MailCore* core_ = nullptr;
};

// Opens dir as a message base (plain mode, the way a Hudson base or an
// unpacked packet is read) and walks it; false when nothing was recognised.
// Fatal errors come out as FatalEnd.
bool openAndWalk(const std::string& dir, bool isFile = false);

// Every area, every letter with its header fields, status and body, the
// body laid out at two widths; then the personal status sync, the status
// file written and the service closed.
void walkOpenService();

// Runs f, catching the reader's fatal end. Anything else propagates.
template <typename F>
void guarded(F f) {
  try {
    f();
  } catch (const FatalEnd&) {
  }
}

}  // namespace fuzz
