// Orvandel - tests/support/CoreHome.h
// A mail core on a private temporary home, for tests that open services:
//
//   CoreHome home;                        // dirs made, POSIX archiver commands
//   home.options().set(SLOT_PERSONAL_AREA, "Yes");
//   home.put("down/MYBBS.QWK", bytes);   // or build a packet there
//   ASSERT_TRUE(home.core().openPacket("MYBBS.QWK").ok());
//   AreaSet& areas = *home.core().areas();
//   ...
//   home.core().close();

#pragma once

#include <memory>
#include <string>

#include "config/Options.h"
#include "tests/support/TempDir.h"

namespace orv {
class MailCore;
}  // namespace orv

using namespace orv;

class CoreHome {
 public:
  // Makes orvnd/{down,up,save,inf} and work/{downwork,upwork,infwork} below a
  // temporary directory, options with those paths and the archiver commands
  // of the POSIX defaults, and a MailCore on them.
  CoreHome();
  ~CoreHome();
  CoreHome(const CoreHome&) = delete;
  CoreHome& operator=(const CoreHome&) = delete;

  MailCore& core() { return *core_; }
  // The options the core reads; a test may change them as an rc file would.
  Options& options() { return options_; }

  // The temporary directory itself; path("orvnd/down") and so on.
  const std::string& root() const { return dir_.path(); }
  std::string path(const std::string& relative) const { return dir_.file(relative); }
  // The packet, reply, inf, downwork, upwork and infwork directories.
  std::string packetDir() const { return path("orvnd/down"); }
  std::string replyDir() const { return path("orvnd/up"); }
  std::string infDir() const { return path("orvnd/inf"); }
  std::string downwork() const { return path("work/downwork"); }
  std::string upwork() const { return path("work/upwork"); }
  std::string infwork() const { return path("work/infwork"); }

  // Writes bytes to the file at relative (its directory must exist) and
  // returns the path; read gives a file's bytes ("" when missing).
  std::string put(const std::string& relative, const std::string& bytes) const {
    return dir_.write(relative, bytes);
  }
  std::string read(const std::string& relative) const { return dir_.read(relative); }
  // Makes the directory at relative (and its parents) and returns its path.
  std::string makeDir(const std::string& relative) const { return dir_.makeDir(relative); }

 private:
  TempDir dir_;
  Options options_;
  std::unique_ptr<MailCore> core_;
};
