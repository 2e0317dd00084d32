// Orvandel - platform/Privacy.cc

#include "platform/Privacy.h"

#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <cstdio>

namespace orv {

namespace platform {

namespace {

int gHolders = 0;      // Undumpable objects alive
int gWasDumpable = 1;  // what PR_GET_DUMPABLE said before the first

}  // namespace

bool othersMayRead(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

std::string permissionText(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::string();
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return text;
}

Undumpable::Undumpable() {
  if (gHolders++ == 0) {
    gWasDumpable = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  }
}

Undumpable::~Undumpable() {
  if (--gHolders == 0 && gWasDumpable > 0) ::prctl(PR_SET_DUMPABLE, gWasDumpable, 0, 0, 0);
}

bool undumpable() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0; }

void wipe(void* data, unsigned long size) {
  if (data && size) ::explicit_bzero(data, size);
}

void wipe(std::string& text) {
  // The whole buffer, beyond the characters in use too.
  text.resize(text.capacity());
  wipe(text.data(), text.size());
  text.clear();
}

}  // namespace platform

}  // namespace orv
