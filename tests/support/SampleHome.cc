// Orvandel - tests/support/SampleHome.cc

#include "tests/support/SampleHome.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"

namespace orvtest {

// Runs the script in a child process and goes by its exit status. orvnd.rc is read back and
// rewritten with extraRc behind it, so the script must have finished first.
bool makeSampleHome(const TempHome& home, const std::string& extraRc, std::string* error) {
  ChildResult r = runChild(
      {"/bin/sh", ORV_SOURCE_DIR "/scripts/make-home.sh", home.path(), ORV_SOURCE_DIR "/samples"},
      ChildOptions());
  if (r.status != 0) {
    if (error) *error = r.err;
    return false;
  }
  if (!extraRc.empty()) home.writeRc(home.readFile("orvnd.rc") + extraRc);
  return true;
}

}  // namespace orvtest
