// Orvandel - core/ThreadKey.h
// The 64-bit hash that thread order keeps of a message id or a subject, so
// that a driver can hand out the hashes of its letters' ids itself.

#pragma once

#include <cstdint>
#include <string_view>

namespace orv {

// The hash of a message id or a thread subject; never 0, which means none.
inline uint64_t threadKey(std::string_view text) {
  // FNV-1a, 64 bits.
  uint64_t h = 14695981039346656037ULL;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h == 0 ? 1 : h;
}

}  // namespace orv
