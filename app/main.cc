// Orvandel - app/main.cc
// The program-wide objects, built in order and destroyed in reverse order,
// and the main routine between them: the screen controller on the service
// list (or the list StartupService names) until the user quits; or, with
// --fetch [NAME...], the round trip with the BBSes without a screen. The
// other options of the command line are one table; what is not in it is
// ignored.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/FetchCommand.h"
#include "app/StartDirectory.h"
#include "app/UiController.h"
#include "config/Config.h"
#include "config/Options.h"
#include "core/FatalError.h"
#include "core/FileUtil.h"
#include "core/Version.h"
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

namespace {

// One option of the command line: what it does, before anything of the
// home is read or written, and the exit status the program ends with.
struct CommandOption {
  const char* name;  // as it is typed
  const char* help;  // its line in --help
  int (*run)();
};

int printVersion();
int printHelp();

const CommandOption kCommandOptions[] = {
    {"--version", "print the version and exit", printVersion},
    {"--help", "print this help and exit", printHelp},
};

int printVersion() {
  std::printf("%s Offline Mail Reader %d.%02d\n", kProductName, kVersionMajor, kVersionMinor);
  return 0;
}

int printHelp() {
  std::printf(
      "usage: orvandel [OPTION]\n"
      "The full-screen offline mail reader: QWK and Blue Wave packets, Hudson\n"
      "message bases and Unix mailboxes. Without an option it starts on the\n"
      "service list; its settings are orvnd.rc in $ORVND, else in $HOME.\n\n");
  for (const CommandOption& option : kCommandOptions)
    std::printf("  %-12s %s\n", option.name, option.help);
  std::printf(
      "  --fetch [NAME...]\n"
      "               send the reply packets waiting and fetch new packets for\n"
      "               the BBS list's entries (all, or those named), then exit\n");
  std::printf("\nSee orvandel(1) for the screens, the keys and every option.\n");
  return 0;
}

// The option of the first argument that is one, run; -1 when there is none
// and the reader starts.
int runCommandOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    for (const CommandOption& option : kCommandOptions)
      if (std::strcmp(argv[i], option.name) == 0) return option.run();
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = runCommandOption(argc, argv); status >= 0) return status;
  const bool fetch = argc > 1 && std::string(argv[1]) == "--fetch";
  StartDirectory startDirectory;
  const std::unique_ptr<Config> config = configuration(startDirectory.path());
  const Options options = Options::from(*config);
  MailCore core(options);
  platform::catchTermination();
  // One reader at a time writes to a home: a second one reads, and says so.
  // The lock is held on the home's rc file, which every reader has read.
  platform::FileLock lock(joinPath(core.options().home, "orvnd.rc"));
  core.setHomeWritable(!lock.heldElsewhere());
  if (core.homeWritable()) {
    // What runs killed on this home left goes; this run's work directory is
    // recorded for the same.
    config->recordWorkDirectory();
    core.removeUnfinishedReplyPackets();  // left by a run killed while saving
  }
  if (fetch) {
    if (lock.heldElsewhere()) {
      std::printf("Another Orvandel uses %s: fetch when it has ended.\n",
                  core.options().home.c_str());
      return 1;
    }
    return runFetchCommand(core.options(), std::vector<std::string>(argv + 2, argv + argc));
  }
  return mainRoutine(core);
}
