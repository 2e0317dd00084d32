// Orvandel - fuzz/rescue_fuzz.cc
// The list of the rescue folder: any text parses, and what is written back
// from the records parses to the same records.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/RescueList.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<RescuedReply> replies = parseRescueList(text);
  for (const RescuedReply& r : replies)
    if (!isRescueTextName(r.textFile) || r.replyPacket.empty()) std::abort();
  std::vector<RescuedReply> again = parseRescueList(formatRescueList(replies));
  if (again.size() != replies.size()) std::abort();
  for (size_t i = 0; i < replies.size(); ++i) {
    if (again[i].textFile != replies[i].textFile || again[i].replyTo != replies[i].replyTo ||
        again[i].attributes != replies[i].attributes)
      std::abort();
  }
  return 0;
}
