// Orvandel - fuzz/archive_fuzz.cc
// A zip or lha packet unpacked by the reader itself: whatever the archive
// holds, only plain files appear, directly in the work directory, never more
// bytes than the limit, and nothing outside it changes. The input is the
// archive; its first bytes tell zip from lha as for a packet.

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/FileUtil.h"
#include "drivers/ArchiveFiles.h"
#include "drivers/UnpackedSize.h"
#include "drivers/Unpacker.h"
#include "fuzz/support/FuzzHome.h"
#include "platform/Files.h"

using namespace orv;

namespace {

constexpr long long kLimit = 1 << 20;

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Home& home = fuzz::Home::get();
  home.reset();
  const std::string packet = home.path("orvnd/down/FUZZ.PKT");
  const std::string sentinel = home.path("orvnd/down/KEEP.TXT");
  if (!home.put(home.path("orvnd/down"), "FUZZ.PKT",
                std::string(reinterpret_cast<const char*>(data), size)) ||
      !home.put(home.path("orvnd/down"), "KEEP.TXT", "kept"))
    return 0;
  const ArchiveType type = Unpacker::archiveType(packet);
  // Bytes of neither kind are tried as both.
  const bool zip =
      type == ArchiveType::Zip || (type == ArchiveType::Unknown && size > 0 && (data[0] & 1));
  (void)unpackedSize(packet, zip ? ArchiveType::Zip : ArchiveType::Lha);
  (void)unpackArchive(packet, zip, home.downwork(), kLimit);

  std::vector<std::string> names;
  check(platform::listDirectory(home.downwork(), &names));
  long long total = 0;
  for (const std::string& n : names) {
    struct stat st;
    const std::string path = joinPath(home.downwork(), n);
    check(::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode));
    check(!n.empty() && n[0] != '.' && n.find('\\') == std::string::npos);
    total += st.st_size;
  }
  check(total <= kLimit);
  names.clear();
  check(platform::listDirectory(home.path("orvnd/down"), &names));
  check(names.size() == 2);
  std::string kept;
  check(readWholeFile(sentinel, &kept) && kept == "kept");
  return 0;
}
