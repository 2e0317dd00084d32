// Orvandel - app/main.cc
// The program-wide objects, built in order and destroyed in reverse order,
// and the main routine between them: the screen controller on the service
// list (or the list StartupService names) until the user quits.
// Command-line arguments are ignored.

#include <cctype>
#include <memory>
#include <string>

#include "app/ControllerRef.h"
#include "app/StartDirectory.h"
#include "app/UiController.h"
#include "config/Config.h"
#include "core/MailCore.h"
#include "platform/Signals.h"

namespace {

int mainRoutine(MailCore& core) {
  const std::string startupService = core.config().text(SLOT_STARTUP_SERVICE);
  auto ui = std::make_unique<UiController>(core);
  setControllerRef(ui.get());
  ui->setupScreen();
  ui->switchTo(ScreenServiceList);
  if (!startupService.empty())
    ui->startService(std::toupper(static_cast<unsigned char>(startupService[0])));
  ui->run();
  setControllerRef(nullptr);
  ui.reset();
  return 0;
}

}  // namespace

int main() {
  StartDirectory startDirectory;
  MailCore core(Config::startUp(startDirectory.path()));
  platform::catchTermination();
  return mainRoutine(core);
}
