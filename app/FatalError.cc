// Orvandel - app/FatalError.cc

#include "app/FatalError.h"

#include <cstdio>
#include <cstdlib>

[[noreturn]] void fatalError(const std::string& message) {
  std::fprintf(stderr, "\nError: %s\n\n", message.c_str());
  std::fflush(stderr);
  std::exit(1);
}
