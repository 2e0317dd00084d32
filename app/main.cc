// Orvandel - app/main.cc
// The program-wide objects, built in order and destroyed in reverse order.
// Command-line arguments are ignored.

#include "app/StartDirectory.h"
#include "config/Config.h"
#include "core/MailCore.h"

int main() {
  StartDirectory startDirectory;
  MailCore mailCore(Config::startUp(startDirectory.path()));
  return 0;
}
