// Orvandel - app/main.cc
// The program-wide objects, built in order and destroyed in reverse order.
// Command-line arguments are ignored.

#include "app/StartDirectory.h"
#include "config/Config.h"

int main() {
  StartDirectory startDirectory;
  std::unique_ptr<Config> config = Config::startUp(startDirectory.path());
  return 0;
}
