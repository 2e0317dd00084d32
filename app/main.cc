// Orvandel - app/main.cc
// The program-wide objects, built in order and destroyed in reverse order,
// and the main routine between them: the screen controller on the service
// list (or the list StartupService names) until the user quits.
// Command-line arguments are ignored.

#include <memory>
#include <string>

#include "app/StartDirectory.h"
#include "app/UiController.h"
#include "config/Config.h"
#include "config/Options.h"
#include "core/FatalError.h"
#include "core/FileUtil.h"
#include "mail/MailCore.h"
#include "platform/FileLock.h"
#include "platform/Signals.h"
#include "screen/Window.h"

using namespace orv;

namespace {

// When the terminal is gone or the reader is asked to end: the orderly end,
// which saves the replies of the session first.
[[noreturn]] void endForGood(const char* reason) { fatalError(reason); }

// The service list's key that opens the StartupService list; 0 for none.
int startupKey(StartupService service) {
  switch (service) {
    case StartupService::File: return 'F';
    case StartupService::Packet: return 'P';
    case StartupService::Reply: return 'R';
    default: return 0;
  }
}

int mainRoutine(MailCore& core) {
  const int startupService = startupKey(core.options().startupService);
  auto ui = std::make_unique<UiController>(core);
  // A fatal error from here on ends the screens first and saves the replies.
  setFatalTeardown([&ui] {
    ui->teardown();
    // The programs that saving the replies needs must run, even though a
    // signal may be what ends the program.
    platform::holdTermination();
    return ui->rescueSession();
  });
  Window::setEndHandler(endForGood);
  ui->setupScreen();
  ui->switchTo(ScreenId::ServiceList);
  ui->greet();
  if (startupService != 0) ui->startService(startupService);
  ui->run();
  setFatalTeardown(nullptr);
  ui.reset();
  core.saveStats();
  return 0;
}

}  // namespace

namespace {

// The configuration of the run; a bad rc file or data directories that
// cannot be made end the program here.
std::unique_ptr<Config> configuration(const std::string& startDirectory) {
  Status failure;
  std::unique_ptr<Config> config = Config::startUp(startDirectory, &failure);
  if (!config) fatalError(failure.message());
  return config;
}

}  // namespace

int main() {
  StartDirectory startDirectory;
  const std::unique_ptr<Config> config = configuration(startDirectory.path());
  const Options options = Options::from(*config);
  MailCore core(options);
  platform::catchTermination();
  // One reader at a time writes to a home: a second one reads, and says so.
  // The lock is held on the home's rc file, which every reader has read.
  platform::FileLock lock(joinPath(core.options().home, "orvnd.rc"));
  core.setHomeWritable(!lock.heldElsewhere());
  core.removeUnfinishedReplyPackets();  // left by a run killed while saving
  return mainRoutine(core);
}
