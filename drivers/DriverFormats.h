// Orvandel - drivers/DriverFormats.h
// The table of service formats, in detection order. A format is added by
// one row in drivers/DriverFormats.cc; nothing else needs to know it.

#pragma once

#include <memory>
#include <vector>

#include "drivers/DriverContext.h"

namespace orv {

struct DriverContext;
class MailDriver;
class ReplyDriver;

struct DriverFormat {
  const char* name;  // format name, the OVDRIVER value ("QWK")
  // True when the listing of the service's directory (context.listing)
  // holds this format.
  bool (*detect)(const DriverContext& context);
  // Builds the reading driver; its constructor reads the control files.
  std::unique_ptr<MailDriver> (*makeReader)(const DriverContext& context);
  // Builds the reply driver for that reading driver; nullptr when the
  // format has none (message bases and mailboxes).
  std::unique_ptr<ReplyDriver> (*makeReply)(const DriverContext& context, MailDriver& reader);
  int formatFlags;  // FORMAT_... bits of DriverSet
};

// Every known format, in the order detection tries them.
const std::vector<DriverFormat>& driverFormats();

// The detection tests of the formats (usable by the table's rows).
bool detectDemo(const DriverContext& context);      // empty "demo.pkt"
bool detectBlueWave(const DriverContext& context);  // a "*.inf" file
bool detectQwk(const DriverContext& context);       // control.dat + messages.dat
bool detectHudson(const DriverContext& context);    // the four msg*.bbs files
bool detectJam(const DriverContext& context);       // the JamMsgBase or JamAreas directory
bool detectUnixMail(const DriverContext& context);  // the UnixMail file

// Row helpers: makeReader<QwkDriver> and makeReply<QwkReplyDriver, QwkDriver>
// build drivers whose constructors take (const DriverContext&) and
// (const DriverContext&, Reader&).
template <class Driver>
std::unique_ptr<MailDriver> makeReader(const DriverContext& context) {
  return std::make_unique<Driver>(context);
}
template <class Reply, class Reader>
std::unique_ptr<ReplyDriver> makeReply(const DriverContext& context, MailDriver& reader) {
  return std::make_unique<Reply>(context, static_cast<Reader&>(reader));
}

}  // namespace orv
