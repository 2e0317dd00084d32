// Orvandel - fuzz/tools/fuzzunpack.cc
// Stands in for an archiver in the fuzz targets of reply packets: unpacks a
// file of the fuzz input form (fuzz/support/FuzzInput.h) into the current
// directory. Usage: fuzzunpack FILE

#include <cstdio>
#include <string>

#include "fuzz/support/FuzzInput.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) return 1;
  std::string data;
  char buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, in)) > 0) data.append(buf, got);
  std::fclose(in);
  fuzzinput::Input input =
      fuzzinput::split(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  if (input.files.empty()) return 1;
  for (const fuzzinput::File& f : input.files) {
    std::FILE* out = std::fopen(f.name.c_str(), "wb");
    if (!out) return 1;
    bool ok = std::fwrite(f.data.data(), 1, f.data.size(), out) == f.data.size();
    if (std::fclose(out) != 0 || !ok) return 1;
  }
  return 0;
}
