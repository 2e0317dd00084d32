// Orvandel - core/FileUtil.cc

#include "core/FileUtil.h"

std::string joinPath(const std::string& dir, const std::string& name) {
  std::string out;
  long keep = 254 - static_cast<long>(name.size());
  if (keep < 0) keep = 0;
  out.assign(dir, 0, static_cast<size_t>(keep) < dir.size() ? keep : dir.size());
  out += '/';
  out += name;
  if (out.size() > 255) out.resize(255);
  return out;
}
