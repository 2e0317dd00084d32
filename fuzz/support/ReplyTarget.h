// Orvandel - fuzz/support/ReplyTarget.h
// The reply-side targets: a fixed packet of the packet directory is opened
// the way the packet list opens it (unpacked by an archiver command), and the
// reader brings the reply packet of the reply directory, made of the fuzz
// input, into its work directory through the same command; then every reply
// is read, the reply packet written again, and the service closed.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzPackets.h"

namespace fuzz {

// packet: the files of the mail packet; replyName: the reply packet's file
// name (MYBBS.rep, MYBBS.new).
void runReplyTarget(const fuzzpackets::Files& packet, const std::string& replyName,
                    const uint8_t* data, size_t size);

}  // namespace fuzz
